// What the characters wear: the equipment skin on every character rig, the hooks that tell the equip system
// which slot of the rig each family goes to, and the menu previews that show any look.
#include <array>

#include "actors/appearance/equip_hook.hpp"
#include "actors/appearance/equips_visuals_component_example.hpp"
#include "actors/appearance/mix_and_match_graphic.hpp"
#include "app/scene/scene_context.hpp"
#include "engine/skeleton/skeleton_graphic.hpp"

namespace hoopduel::app {
namespace {

// The template skin and the attachment every family's pieces are cloned from.
constexpr const char* kTemplateSkin = "base";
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

}  // namespace

std::vector<EquipHook> RigHooks(const engine::SkeletonData& rig) {
  std::vector<EquipHook> hooks;
  for (const Family& f : kFamilies) hooks.push_back({f.type, SlotOf(rig, f.key), kTemplateSkin, f.key});
  return hooks;
}

EquipsVisualsComponentExample& AddEquipmentSkin(engine::SkeletonAnimation& skeleton) {
  auto& visuals = skeleton.gameObject().AddComponent<EquipsVisualsComponentExample>();
  visuals.skeletonAnimation = &skeleton;
  visuals.templateSkinName = kTemplateSkin;
  return visuals;
}

MixAndMatchGraphic& AddPreview(const SceneContext& c, engine::SkeletonGraphic& fighter) {
  auto& preview = fighter.gameObject().AddComponent<MixAndMatchGraphic>();
  preview.baseSkinName = kTemplateSkin;
  preview.artRoot = (c.assets / "art").string();
  preview.HeadSlot = SlotOf(*c.rig, preview.HeadKey.c_str());
  preview.gunSlot = SlotOf(*c.rig, preview.handKey.c_str());
  preview.ItemHandSlot = SlotOf(*c.rig, preview.ItemHandKey.c_str());
  preview.ItemLegSlot = SlotOf(*c.rig, preview.ItemLegKey.c_str());
  preview.LegSlot = SlotOf(*c.rig, preview.LegKey.c_str());
  return preview;
}

}  // namespace hoopduel::app
