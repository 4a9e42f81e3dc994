// What the characters wear: the equipment skin on every character rig, the hooks that tell the equip system
// which slot of the rig each family goes to, and the menu previews that show any look.
#include <array>

#include "actors/appearance/equip_hook.hpp"
#include "actors/appearance/attachment_equipper.hpp"
#include "actors/appearance/equipment_skin.hpp"
#include "progression/character_preview.hpp"
#include "actors/character.hpp"
#include "app/scene/scene_context.hpp"
#include "engine/skeleton/picture_file.hpp"
#include "engine/skeleton/skeleton_graphic.hpp"
#include "match/match_controller.hpp"
#include "progression/profile_data.hpp"

namespace hoopduel::app {
namespace {

// The template skin and the attachment every family's pieces are cloned from; the away kit's skin.
constexpr const char* kTemplateSkin = "base";
constexpr const char* kAwaySkin = "away";

const char* KitSkin(Kit kit) { return kit == Kit::Away ? kAwaySkin : kTemplateSkin; }
struct Family {
  EquipType type;
  const char* key;
};
constexpr std::array<Family, 5> kFamilies{{{EquipType::Head, "KeyHead"},
                                           {EquipType::Hand, "gun"},
                                           {EquipType::ItemHand, "ItemHand"},
                                           {EquipType::Leg, "Leg"},
                                           {EquipType::ItemLeg, "ItemLeg"}}};

// The slot whose template skin entry bears the family's key (the near limb: far limbs follow it).
std::string SlotOf(const engine::SkeletonData& rig, const char* key) {
  const auto skin = rig.FindSkin(kTemplateSkin);
  if (!skin) return {};
  for (const auto& [entry, attachment] : skin->GetEntries())
    if (entry.second == key) return rig.slots[static_cast<std::size_t>(entry.first)].name;
  return {};
}

EquipAsset Piece(int id, EquipType type, engine::PictureSizes& art, const std::string& picture) {
  return std::make_shared<EquipPiece>(EquipPiece{id, type, art.Of(picture), picture});
}

// Every piece of a hand or leg list, plain and full pieces in the plain family, worn items in the item family.
std::vector<EquipAsset> Pieces(const PieceList& list, EquipType plain, EquipType item,
                               engine::PictureSizes& art) {
  std::vector<EquipAsset> pieces;
  for (const ItemInfo& entry : list.Heads)
    pieces.push_back(Piece(entry.id, entry.type == ItemKind::Item ? item : plain, art, entry.Img));
  return pieces;
}

// An empty family: no item shows the empty picture; no hand or leg shows the bare one the list starts with.
EquipAsset Bare(const PieceList& list, EquipType type, engine::PictureSizes& art) {
  return Piece(-1, type, art, list.Heads.empty() ? std::string() : list.Heads.front().Img);
}

EquipmentSkin* EquipmentOf(const Character* actor) {
  return actor && actor->AnimationHandle ? actor->AnimationHandle->GetComponent<EquipmentSkin>() : nullptr;
}

}  // namespace

WearablePieces MakeWearablePieces(const ItemCatalogue& catalogue, engine::PictureSizes& art) {
  WearablePieces skin;
  for (const ItemInfo& head : catalogue.Heads.Heads)
    skin.AssetHead.push_back(Piece(head.id, EquipType::Head, art, head.Img));
  skin.AssetHand = Pieces(catalogue.Hands, EquipType::Hand, EquipType::ItemHand, art);
  skin.AssetLeg = Pieces(catalogue.Leg, EquipType::Leg, EquipType::ItemLeg, art);
  skin.Null_Hand = Bare(catalogue.Hands, EquipType::Hand, art);
  skin.Null_Leg = Bare(catalogue.Leg, EquipType::Leg, art);
  skin.Null_Item_Hand = Piece(-1, EquipType::ItemHand, art, catalogue.EmptyPicture);
  skin.Null_Item_Leg = Piece(-1, EquipType::ItemLeg, art, catalogue.EmptyPicture);
  return skin;
}

// The data store's equipper dresses the player's and the CPU's rigs through one equip system, whose clones
// both share.
void BuildLooks(SceneContext& c) {
  ProfileData& data = *c.data;
  data.WearablePieces = MakeWearablePieces(data.Catalogue, c.pictureSizes);
  auto& system = data.gameObject().AddComponent<AttachmentEquipper>();
  system.skeletonDataAsset = c.rig;
  if (c.rig) system.equippables = RigHooks(*c.rig);
  data.Dresser->equipSystem = &system;
  data.PlayerSkin = EquipmentOf(c.match->Player);
  data.CpuSkin = EquipmentOf(c.match->AI);
}

std::vector<EquipHook> RigHooks(const engine::SkeletonData& rig) {
  std::vector<EquipHook> hooks;
  for (const Family& f : kFamilies) hooks.push_back({f.type, SlotOf(rig, f.key), kTemplateSkin, f.key});
  return hooks;
}

// The equipment skin starts as a copy of the kit's skin; what that lacks comes from the rig's base skin.
EquipmentSkin& AddEquipmentSkin(engine::SkeletonAnimation& skeleton, Kit kit) {
  auto& visuals = skeleton.gameObject().AddComponent<EquipmentSkin>();
  visuals.skeletonAnimation = &skeleton;
  visuals.templateSkinName = KitSkin(kit);
  return visuals;
}

CharacterPreview& AddPreview(const SceneContext& c, engine::SkeletonGraphic& fighter, Kit kit) {
  auto& preview = fighter.gameObject().AddComponent<CharacterPreview>();
  preview.baseSkinName = kTemplateSkin;
  if (kit == Kit::Away) preview.kitSkinName = kAwaySkin;
  preview.artRoot = (c.assets / "art").string();
  preview.HeadSlot = SlotOf(*c.rig, preview.HeadKey.c_str());
  preview.handSlot = SlotOf(*c.rig, preview.handKey.c_str());
  preview.ItemHandSlot = SlotOf(*c.rig, preview.ItemHandKey.c_str());
  preview.ItemLegSlot = SlotOf(*c.rig, preview.ItemLegKey.c_str());
  preview.LegSlot = SlotOf(*c.rig, preview.LegKey.c_str());
  return preview;
}

}  // namespace hoopduel::app
