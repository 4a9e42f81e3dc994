/*
 * Moves a sphere against a box volume, both writing to one log, so the comparisons also fix the
 * order: the sphere's object is told first on entering and on leaving.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_fixture.hpp"

namespace engine::testing {
namespace {

struct VolumeTest : PhysicsFixture {
  GameObject& ball = Object("Ball", {-3, 0});
  GameObject& catcher = Object("Catch", {0, 0});
  VolumeTest() {
    ball.AddComponent<SphereCollider>().SetRadius(0.25f);
    catcher.AddComponent<BoxVolume>().SetSize({1, 1});
    Watch(ball);
    Watch(catcher);
  }
};

TEST_F(VolumeTest, SphereFollowingItsObjectEntersAndLeavesAVolume) {
  Frames(1);
  ball.transform().SetPosition({-0.7f, 0.3f});  // 0.2 from the box's edge, within the radius
  Frames(1);
  EXPECT_EQ(log, (Log{"enter3d:Catch", "enter3d:Ball"}));
  ball.transform().SetPosition({3, 0});
  Frames(1);
  EXPECT_EQ(log, (Log{"enter3d:Catch", "enter3d:Ball", "exit3d:Catch", "exit3d:Ball"}));
}

TEST_F(VolumeTest, VolumesMeetOnlySpheresAndIgnoreTheTwoDimensionalWorld) {
  Object("Other", {0, 0}).AddComponent<BoxVolume>();
  Box("Wall", {0, 0}, {3, 3}, true);
  Frames(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(VolumeTest, TurnedVolumeAndRemovedSphereAreHandled) {
  catcher.transform().SetRotation(45);
  // Unturned, the box would end at x = 0.5, 0.3 from the sphere's centre and beyond its 0.25
  // radius; turned, the gap is only about 0.09.
  ball.transform().SetPosition({0.8f, 0});  // the rotated box reaches 0.707 along x
  Frames(1);
  EXPECT_EQ(log, (Log{"enter3d:Catch", "enter3d:Ball"}));
  // No frame runs before the next check: disabling the collider must report both exits at once.
  ball.GetComponent<SphereCollider>()->SetEnabled(false);
  EXPECT_EQ(log, (Log{"enter3d:Catch", "enter3d:Ball", "exit3d:Catch", "exit3d:Ball"}));
}

}  // namespace
}  // namespace engine::testing
