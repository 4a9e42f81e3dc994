/*
 * Sorts the wearable pieces into families, keeps one selection per family and puts the selections
 * on the equip system's target. The Equip methods only change selections; `EquipCharacter` and
 * `DressAsOpponent` pass them to `Put`, which equips them in the order given. Selections persist
 * from one dressing to the next, so whatever is not chosen anew is worn again by the next target.
 */
#include "progression/character_dresser.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/core/trace.hpp"
#include "progression/profile_data.hpp"

namespace hoopduel {
namespace {

const WearablePieces* PiecesOf(const engine::Scene& scene) {
  const ProfileData* data = scene.Service<ProfileData>();
  return data ? &data->WearablePieces : nullptr;
}

int IdOf(const EquipAsset& asset) { return asset ? asset->idItem : -1; }

// Splits a catalogue list, in its order, into the pieces of type `plain` and all others (the items).
void SplitFamily(const std::vector<EquipAsset>& list, EquipType plain, std::vector<EquipAsset>& plainPieces,
                 std::vector<EquipAsset>& items) {
  // The families are built in both Awake and Start; without clearing, the second build would list
  // every piece twice.
  plainPieces.clear();
  items.clear();
  for (const EquipAsset& piece : list) (piece->equipType == plain ? plainPieces : items).push_back(piece);
}

}  // namespace

void CharacterDresser::BuildFamilies() {
  const WearablePieces* pieces = PiecesOf(scene());
  // With no data store yet the families stay as they are, and the build in Start gets another try.
  if (!pieces) return;
  HeadAsset = pieces->AssetHead;
  SplitFamily(pieces->AssetHand, EquipType::Hand, HandAsset, ItemHandAsset);
  SplitFamily(pieces->AssetLeg, EquipType::Leg, LegAsset, ItemLegAsset);
  // A first outfit, until the data store chooses: the first piece of each family and no items.
  if (!Head && !HeadAsset.empty()) Head = HeadAsset.front();
  // Only an empty selection gets a default, so a choice made between the two builds survives the
  // second one.
  if (!Hand && !HandAsset.empty()) Hand = HandAsset.front();
  if (!Leg && !LegAsset.empty()) Leg = LegAsset.front();
  if (!ItemHand) ItemHand = pieces->Null_Item_Hand;
  if (!ItemLeg) ItemLeg = pieces->Null_Item_Leg;
}

void CharacterDresser::EquipHead(int id) {
  // An index outside the list, such as -1, keeps the current head.
  if (id >= 0 && id < static_cast<int>(HeadAsset.size())) Head = HeadAsset[static_cast<std::size_t>(id)];
}

void CharacterDresser::Select(const std::vector<EquipAsset>& family, int id, EquipAsset& selection) {
  // If two pieces share an id, the first in catalogue order wins.
  auto it = std::find_if(family.begin(), family.end(), [id](const EquipAsset& a) { return a->idItem == id; });
  if (it != family.end()) selection = *it;
}

void CharacterDresser::EquipItemHandNull() {
  if (const WearablePieces* p = PiecesOf(scene())) ItemHand = p->Null_Item_Hand;
}
void CharacterDresser::EquipItemLegNull() {
  if (const WearablePieces* p = PiecesOf(scene())) ItemLeg = p->Null_Item_Leg;
}

CharacterDresser::Look CharacterDresser::Selected() const {
  return {IdOf(Head), IdOf(Hand), IdOf(ItemHand), IdOf(Leg), IdOf(ItemLeg)};
}

void CharacterDresser::Put(std::initializer_list<const EquipAsset*> order, const char* event) {
  if (equipSystem)
    for (const EquipAsset* piece : order) equipSystem->Equip(*piece);
  // The trace is written even when there is no equip system, so it records the selection, not what
  // was shown.
  engine::TraceEvent(scene(), event, {{"look", Selected()}});
}

void CharacterDresser::EquipCharacter() { Put({&Head, &ItemHand, &Leg, &ItemLeg, &Hand}, "dress"); }

void CharacterDresser::DressAsOpponent(const Look& skin) {
  EquipHead(skin[0]);
  EquipHand(skin[1]);
  EquipLeg(skin[3]);
  // No item must be selected explicitly: looking up -1 as an ordinary id would normally find
  // nothing and leave the last character's item on.
  if (skin[2] == -1) EquipItemHandNull();
  else EquipItemHand(skin[2]);
  if (skin[4] == -1) EquipItemLegNull();
  else EquipItemLeg(skin[4]);
  Put({&Head, &Hand, &ItemHand, &Leg, &ItemLeg}, "dress_cpu");
}

}  // namespace hoopduel
