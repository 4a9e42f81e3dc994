/*
 * Dresses skeleton characters through one AttachmentEquipper and checks what their slots then
 * show. A test creates its characters and the equipper, runs one frame, and only then points
 * target at a character and calls Equip, which dresses whoever target names at that moment. The
 * clones are kept in the equipper's cachedAttachments and shared between characters, so the tests
 * compare attachment pointers, not just pictures, to tell one shared clone from two equal ones.
 */
#include <gtest/gtest.h>

#include "actors/appearance/attachment_equipper.hpp"
#include "actors/appearance/equipment_skin.hpp"
#include "appearance_fixture.hpp"
#include "engine/core/log.hpp"

namespace hoopduel {
namespace {

using testing_appearance::AppearanceTest;

struct EquipSystemTest : AppearanceTest {
  EquipmentSkin& Character(const char* name) {
    engine::GameObject& object = scene.CreateObject(name);
    auto& skeleton = object.AddComponent<engine::SkeletonAnimation>(rig);
    // With idle already playing, the tests see pieces as they appear under a running animation,
    // not on a rig at rest.
    skeleton.GetAnimationState().SetAnimation(0, "idle", true);
    auto& visuals = object.AddComponent<EquipmentSkin>();
    visuals.skeletonAnimation = &skeleton;
    return visuals;
  }
  AttachmentEquipper& System() {
    auto& system = scene.CreateObject("Equipper").AddComponent<AttachmentEquipper>();
    system.skeletonDataAsset = rig;
    system.equippables = testing_appearance::RigHooks();
    return system;
  }
  // Every call makes a separate asset, so a test that dresses two characters alike creates the
  // piece once and passes the same pointer to both.
  static EquipAsset Piece(int id, EquipType type, const char* picture, int w, int h) {
    return std::make_shared<EquipPiece>(EquipPiece{id, type, {picture, w, h}, ""});
  }
  // Gives null when the slot shows nothing or something other than a region, so read a path or
  // width only where a region must be on show.
  static const engine::RegionAttachment* Shown(EquipmentSkin& who, const char* slot) {
    const engine::Skeleton& s = who.skeletonAnimation->GetSkeleton();
    return dynamic_cast<const engine::RegionAttachment*>(s.ShownAttachment(s.FindSlotIndex(slot)));
  }
};

TEST_F(EquipSystemTest, EachCharacterStartsFromTheTemplateAndShowsAPieceAtOnce) {
  auto& player = Character("Player");
  auto& system = System();
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(player.EquipsSkin()->Name(), "Equips");
  EXPECT_EQ(Shown(player, "hand")->path, "hand_base.svg");

  system.target = &player;
  system.Equip(Piece(4, EquipType::Hand, "hand_glove.svg", 34, 30));
  // No frame has passed: the running animation already shows the glove, at the picture's own size, on both
  // the near hand and the far one that follows it.
  EXPECT_EQ(Shown(player, "hand")->path, "hand_glove.svg");
  EXPECT_EQ(Shown(player, "hand")->width, 34);
  EXPECT_EQ(Shown(player, "handBack"), Shown(player, "hand"));
  // The rig's own template stays as it was.
  const int hand = rig->FindSlotIndex("hand");
  // Looked up in the shared rig data by skin, slot and name, not through the player: had Equip
  // written into the template instead of a clone, the glove's path would turn up here.
  EXPECT_EQ(static_cast<engine::RegionAttachment*>(rig->FindSkin("base")->GetAttachment(hand, "gun"))->path,
            "hand_base.svg");
}

TEST_F(EquipSystemTest, OneCloneServesThePlayerAndTheCpu) {
  auto& player = Character("Player");
  auto& cpu = Character("AI");
  auto& system = System();
  engine.Frame(1 / 60.0f);
  const EquipAsset band = Piece(3, EquipType::ItemLeg, "item_leg_band.svg", 24, 14);
  const EquipAsset head = Piece(2, EquipType::Head, "head_03.svg", 112, 118);

  system.target = &player;
  system.Equip(band);
  system.Equip(head);
  system.target = &cpu;
  system.Equip(band);
  system.Equip(head);
  system.Equip(band);  // dressing again between matches makes nothing new

  // Five Equip calls with two different pieces leave two clones: the player's band and head make
  // them, and the CPU's three calls reuse them.
  EXPECT_EQ(system.cachedAttachments.size(), 2u);
  EXPECT_EQ(Shown(player, "itemLeg"), Shown(cpu, "itemLeg"));
  EXPECT_EQ(Shown(player, "head"), Shown(cpu, "head"));
  EXPECT_EQ(Shown(cpu, "head")->path, "head_03.svg");
}

TEST_F(EquipSystemTest, APieceWithoutAHookChangesNothing) {
  auto& player = Character("Player");
  auto& system = System();
  engine.Frame(1 / 60.0f);
  // RigHooks lists ItemLeg last, so this removes that hook and leaves the other four.
  system.equippables.pop_back();  // no leg-item hook any more
  system.target = &player;
  const auto* before = Shown(player, "itemLeg");
  // The capture must exist before Equip runs, or the message checked below would be missed.
  engine::log::Capture capture;
  system.Equip(Piece(3, EquipType::ItemLeg, "item_leg_band.svg", 24, 14));
  EXPECT_EQ(Shown(player, "itemLeg"), before);
  EXPECT_TRUE(system.cachedAttachments.empty());
  EXPECT_TRUE(capture.Contains("no hook"));
}

}  // namespace
}  // namespace hoopduel
