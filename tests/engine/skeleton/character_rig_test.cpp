/*
 * Reads the real skeleton/character.json from the asset directory and checks it first as data,
 * then in motion: the animations and events it must hold, the template attachments of its base
 * skin, the pictures its skins point to, and the height of the posed character. The fixture loads
 * the file afresh for each test, and each test stops at its null check if that load failed. The
 * last test follows the whole path from AnimationState through Skeleton to the corners of the
 * regions shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton.hpp"
#include "engine/skeleton/skeleton_json.hpp"

namespace engine {
namespace {

const std::string kAssets = HOOPDUEL_ASSET_DIR;

struct CharacterRigTest : testing::Test {
  static std::shared_ptr<const SkeletonData> Load() {
    SkeletonLoad load = SkeletonJson::ReadFile(kAssets + "/skeleton/character.json");
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void. The
    // load goes on with null data, and the check at the top of each test does the stopping.
    EXPECT_TRUE(load) << load.error;
    return load.data;
  }
  std::shared_ptr<const SkeletonData> data = Load();
};

std::vector<std::string> EventNames(const Animation& animation) {
  std::vector<std::string> names;
  for (const AnimationEvent& e : animation.events) names.push_back(e.name);
  return names;
}

TEST_F(CharacterRigTest, HasEveryAnimationTheCharacterStatesName) {
  ASSERT_NE(data, nullptr);
  for (const char* name : {"None", "throw1", "idle", "jumb1", "jumb2", "jumb3", "jumb2_slamdunk", "move1", "move2",
                           "stun", "test", "swing"}) {
    SCOPED_TRACE(name);
    const Animation* animation = data->FindAnimation(name);
    ASSERT_NE(animation, nullptr);
    // One comparison covers both cases: "None" must not have a positive duration, and each other
    // name must have one.
    EXPECT_EQ(animation->duration > 0, std::string(name) != "None");
  }
  // The whole list is compared, so an extra event or a changed order fails as well as a missing
  // one.
  EXPECT_EQ(EventNames(*data->FindAnimation("throw1")), (std::vector<std::string>{"move", "atk"}));
  EXPECT_EQ(EventNames(*data->FindAnimation("swing")), std::vector<std::string>{"atk"});
}

TEST_F(CharacterRigTest, TheBaseSkinHoldsTheTemplatesThePreviewsLookUp) {
  ASSERT_NE(data, nullptr);
  const auto base = data->FindSkin("base");
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(data->defaultSkin, base);
  const std::pair<const char*, const char*> templates[] = {
      {"head", "KeyHead"}, {"hand", "gun"}, {"itemHand", "ItemHand"}, {"leg", "Leg"}, {"itemLeg", "ItemLeg"}};
  for (const auto& [slot, key] : templates) {
    SCOPED_TRACE(slot);
    const int index = data->FindSlotIndex(slot);
    // The index goes straight into the skin lookup below, so a slot that was not found must end
    // the test here.
    ASSERT_GE(index, 0);
    // The cast gives null for a missing attachment and for one of another type, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<RegionAttachment*>(base->GetAttachment(index, key)), nullptr);
  }
  for (const auto& [key, attachment] : base->GetEntries()) {
    if (const auto* region = dynamic_cast<RegionAttachment*>(attachment.get())) {
      EXPECT_TRUE(std::filesystem::exists(kAssets + "/art/" + region->path)) << region->path;
    }
  }
}

// The away kit changes the shirt and the shorts, each for a picture of its own placed where the home one sits.
TEST_F(CharacterRigTest, TheAwaySkinSwapsOnlyTheKit) {
  ASSERT_NE(data, nullptr);
  const auto base = data->FindSkin("base"), away = data->FindSkin("away");
  ASSERT_NE(away, nullptr);
  // With exactly two entries, and both found below, the away skin can hold nothing but the jersey
  // and the shorts.
  EXPECT_EQ(away->GetEntries().size(), 2u);
  for (const auto& [slot, name] : {std::pair{"jersey", "Jersey"}, std::pair{"shorts", "Shorts"}}) {
    SCOPED_TRACE(slot);
    const int index = data->FindSlotIndex(slot);
    const auto* home = dynamic_cast<RegionAttachment*>(base->GetAttachment(index, name));
    const auto* kit = dynamic_cast<RegionAttachment*>(away->GetAttachment(index, name));
    ASSERT_NE(home, nullptr);
    ASSERT_NE(kit, nullptr);
    EXPECT_NE(kit->path, home->path);
    EXPECT_TRUE(std::filesystem::exists(kAssets + "/art/" + kit->path)) << kit->path;
    EXPECT_EQ(kit->x, home->x);
    EXPECT_EQ(kit->y, home->y);
    EXPECT_EQ(kit->width, home->width);
  }
}

// Posed through every animation, the character stays about two world units tall and on its feet.
TEST_F(CharacterRigTest, StandsAboutTwoUnitsTallInEveryAnimation) {
  ASSERT_NE(data, nullptr);
  for (const Animation& animation : data->animations) {
    SCOPED_TRACE(animation.name);
    // A new skeleton and state for each animation, so no pose carries over from the one before.
    Skeleton skeleton(data);
    AnimationState state(data);
    state.SetAnimation(0, animation.name, false);
    // The extra step takes the samples past the end, since steps of 0.05 need not land on it: a
    // duration of 0.12 is sampled up to 0.15.
    for (float t = 0; t <= animation.duration + 0.05f; t += 0.05f) {
      // The first update adds no time, so the starting pose is measured too.
      state.Update(t == 0 ? 0 : 0.05f);
      state.Apply(skeleton);
      skeleton.UpdateWorldTransform();
      // If no region is shown, these values stay as they are and the checks below fail instead of
      // passing on nothing.
      float top = -1e9f, bottom = 1e9f;
      for (int i = 0; i < static_cast<int>(skeleton.Slots().size()); ++i) {
        const auto* region = dynamic_cast<const RegionAttachment*>(skeleton.ShownAttachment(i));
        if (!region) continue;
        // The corners are placed by this slot's own bone, even where the attachment shown comes
        // from a slot it follows.
        const Bone& bone = skeleton.Bones()[skeleton.Slots()[i].Data().bone];
        for (Vector2 c : region->LocalCorners()) {
          const float y = bone.LocalToSkeleton(c).y * data->scale;
          top = std::max(top, y);
          bottom = std::min(bottom, y);
        }
      }
      EXPECT_GT(top, 1.5f);
      EXPECT_LT(top, 2.2f);
      EXPECT_GT(bottom, -0.2f);
    }
  }
}

}  // namespace
}  // namespace engine
