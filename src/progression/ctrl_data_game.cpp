/*
 * Keeps the player's coins and equipped piece ids in the key-value store, and dresses both
 * characters. After the first grant in `Init`, coin changes pass through `StoreCoins`, which
 * saves, traces and then notifies listeners. Piece ids are checked against the catalogue by
 * `ReadId` whenever they are read. Setting `ApplySkinPlayer` makes the next Update dress the
 * player from the stored ids and the CPU from `SkinUse`, so `Set_P2` must run before that Update.
 * Both share `TargetCharacter`, whose equip system is aimed at one skeleton at a time.
 */
#include "progression/ctrl_data_game.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_service.hpp"
#include "engine/core/trace.hpp"
#include "progression/shop_ctrl.hpp"
#include "progression/stored_value.hpp"
#include "shell/coin_counter.hpp"

namespace hoopduel {

const std::string CtrlDataGame::Key_Head = "Head";
const std::string CtrlDataGame::Key_Hand = "Hand";
const std::string CtrlDataGame::Key_Item_Hand = "Item_Hand";
const std::string CtrlDataGame::Key_Leg = "Leg";
const std::string CtrlDataGame::Key_Item_Leg = "Item_Leg";

void CtrlDataGame::Awake() {
  engine::ClaimService(*this);
  Init();
}

void CtrlDataGame::OnDestroy() { engine::ReleaseService(*this); }

void CtrlDataGame::Init() {
  engine::KeyValueStore& store = Store();
  // Defaults are written only where the key is missing, so a later start keeps the stored head and
  // coins.
  if (!store.HasKey(Key_Head)) store.SetInt(Key_Head, 0);
  if (!store.HasKey(KeyCoin)) {
    store.SetInt(KeyCoin, kFirstCoins);
    store.Save();
  }
}

void CtrlDataGame::Update() {
  if (!ApplySkinPlayer) return;
  // The player is dressed first, then the CPU, in the same frame.
  ApplySKinPlayer();
  // Afterwards the equip system stays aimed at `SkinCPU`, so any later dressing of the player has
  // to set the target again.
  ApplySkinCpu();
  ApplySkinPlayer = false;
}

// ---- coins ----

void CtrlDataGame::RenderCoins() {
  if (!TextCoins) return;
  // A counter on the text object takes over showing the total; otherwise the number is written
  // directly.
  if (auto* counter = TextCoins->GetComponent<CoinCounter>()) counter->CountTo(GetCoin());
  else TextCoins->text = std::to_string(GetCoin());
}

int CtrlDataGame::GetCoin() const { return ReadStoredInt(Store(), KeyCoin); }

void CtrlDataGame::StoreCoins(int coins, std::string_view reason) {
  // Read before the write, since the trace needs the old total.
  const int before = GetCoin();
  Store().SetInt(KeyCoin, coins);
  Store().Save();
  engine::TraceEvent(scene(), "coins", {{"before", before}, {"after", coins}, {"reason", reason}});
  // Listeners are told after the save, so one that reads the balance from the store finds the new
  // total.
  eventCoins.Invoke(coins);
}

// Replaces the total instead of adding to it, and does not call `RenderCoins` as the two methods
// below do.
void CtrlDataGame::SaveCoin(int coin, std::string_view reason) { StoreCoins(coin, reason); }

void CtrlDataGame::AddCoin(int coin, std::string_view reason) {
  StoreCoins(GetCoin() + coin, reason);
  RenderCoins();
}

// Subtracts, whatever the name suggests: with 100 coins stored, `EarnCoin(30)` leaves 70.
void CtrlDataGame::EarnCoin(int coin, std::string_view reason) {
  StoreCoins(GetCoin() - coin, reason);
  RenderCoins();
}

// ---- equipped pieces ----

int CtrlDataGame::ReadId(const std::string& key) const {
  const int id = ReadStoredInt(Store(), key);
  const bool item = key == Key_Item_Hand || key == Key_Item_Leg;
  const Head& pieces = CatalogueOf(key);
  // An empty list is a catalogue not loaded yet, which has nothing to check the id against.
  if (pieces.Heads.empty() || DataGame::Holds(pieces, id, item)) return id;
  // `insert` reports true only the first time, so a key is warned about once however often it is
  // read. The stored value itself is not changed.
  if (warnedKeys_.insert(key).second)
    WarnDamagedValue(key, fmt::format("piece {} is not in the catalogue", id));
  // With five hands in the catalogue, a stored hand 9 reads as 0, the first piece, while a stored
  // hand item 9 reads as -1, no item.
  return item ? -1 : 0;
}

// Items share the list of the hand or leg they go with. Any key not named here falls through to
// the leg list, so a new kind of piece needs its own branch.
const Head& CtrlDataGame::CatalogueOf(const std::string& key) const {
  if (key == Key_Head) return Resource.Heads;
  if (key == Key_Hand || key == Key_Item_Hand) return Resource.Hands;
  return Resource.Leg;
}

void CtrlDataGame::WriteId(const std::string& key, int id) {
  Store().SetInt(key, id);
  Store().Save();
}

std::string CtrlDataGame::GetHead() const { return Resource.PictureOf(Resource.Heads, GetIdHead()); }
std::string CtrlDataGame::GetHand() const { return Resource.PictureOf(Resource.Hands, GetIdHand()); }
std::string CtrlDataGame::GetLeg() const { return Resource.PictureOf(Resource.Leg, GetIdLeg()); }
std::string CtrlDataGame::GetItemHand() { return ItemPicture(Key_Item_Hand, Resource.Hands); }
std::string CtrlDataGame::GetItemLeg() { return ItemPicture(Key_Item_Leg, Resource.Leg); }

std::string CtrlDataGame::ItemPicture(const std::string& key, const Head& list) {
  if (!Store().HasKey(key)) {
    // A slot never stored before is recorded as holding no item, so this getter can write to the
    // store.
    WriteId(key, -1);
    return Resource.Sprite_Null;
  }
  return Resource.PictureOf(list, ReadId(key));
}

// ---- dressing ----

void CtrlDataGame::ChangeHead(int id) { if (TargetCharacter) TargetCharacter->EquipHead(id); }
void CtrlDataGame::ChangeHand(int id) { if (TargetCharacter) TargetCharacter->EquipHand(id); }
void CtrlDataGame::ChangeItemHand(int id) { if (TargetCharacter) TargetCharacter->EquipItemHand(id); }
void CtrlDataGame::ChangeLeg(int id) { if (TargetCharacter) TargetCharacter->EquipLeg(id); }
void CtrlDataGame::ChangeItemLeg(int id) { if (TargetCharacter) TargetCharacter->EquipItemLeg(id); }

void CtrlDataGame::ApplySKinPlayer() {
  if (!TargetCharacter) return;
  // The target is set before dressing; otherwise the player's pieces would go on whichever
  // skeleton was dressed last, usually the CPU's.
  if (TargetCharacter->equipSystem) TargetCharacter->equipSystem->target = SkinPlayer;
  ApplySkin();
}

void CtrlDataGame::ApplySkinCpu() {
  if (!TargetCharacter) return;
  if (TargetCharacter->equipSystem) TargetCharacter->equipSystem->target = SkinCPU;
  ApplyCPU();
}

void CtrlDataGame::ApplySkin() {
  if (!TargetCharacter) return;
  EquipButtonExample& target = *TargetCharacter;
  // Without a shop every piece counts as a plain one.
  const ShopCtrl* shop = scene().Service<ShopCtrl>();
  const int hand = GetIdHand();
  ChangeHand(hand);
  // A full hand piece takes the item's place too.
  const bool fullHand = shop && shop->GetTypeHandByID(hand) == TypeItem::FullItem;
  // Only what is worn changes here: the stored item id stays, so the item returns once a plain
  // hand is equipped again.
  if (fullHand || GetIdItemHand() == -1) target.EquipItemHandNull();
  else ChangeItemHand(GetIdItemHand());
  const int leg = GetIdLeg();
  ChangeLeg(leg);
  const bool fullLeg = shop && shop->GetTypeLegByID(leg) == TypeItem::FullItem;
  if (fullLeg || GetIdItemLeg() == -1) target.EquipItemLegNull();
  else ChangeItemLeg(GetIdItemLeg());
  ChangeHead(GetIdHead());
  engine::log::Info("Hand : {}", hand);
  // Comes last, when the hand, leg, both items and the head have all been chosen.
  target.EquipCharacter();
}

void CtrlDataGame::Set_P2(std::span<const int> Skins) {
  if (Skins.size() != SkinUse.size()) engine::log::Warn("opponent looks with {} ids instead of 5", Skins.size());
  // Copies no more than both sides hold. Three ids replace head, hand and hand item and leave the
  // last two from the previous opponent; ids beyond the fifth are dropped.
  std::copy_n(Skins.begin(), std::min(Skins.size(), SkinUse.size()), SkinUse.begin());
}

void CtrlDataGame::ApplyCPU() {
  if (TargetCharacter) TargetCharacter->CpuCharacter(SkinUse);
}

}  // namespace hoopduel
