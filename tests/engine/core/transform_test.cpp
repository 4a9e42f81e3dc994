/*
 * Checks how Transform combines poses along the parent chain, inverts them, and treats them when
 * the parent changes. Each test builds its objects in its own Scene and compares points within a
 * small tolerance, since the results come from float arithmetic.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.hpp"

namespace engine {
namespace {

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(TransformTest, WorldPoseComposesParentRotationScaleAndPosition) {
  Scene scene;
  Transform& parent = scene.CreateObject("parent").transform();
  parent.SetPosition({10, 0});
  parent.SetLocalRotation(90);
  parent.SetLocalScale({2, 2});
  Transform& child = scene.CreateObject("child", &parent).transform();
  child.SetLocalPosition({1, 0});

  // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns 90 degrees to (0, 2)
  // and moves by (10, 0) to (10, 2).
  ExpectNear(child.Position(), {10, 2});
  EXPECT_FLOAT_EQ(child.Rotation(), 90);
  child.SetPosition({4, 4});
  ExpectNear(child.Position(), {4, 4});
  ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({0.3f, -0.7f})), {0.3f, -0.7f});
}

TEST(TransformTest, MirroredParentFlipsChildren) {
  Scene scene;
  Transform& body = scene.CreateObject("body").transform();
  body.SetLocalScale({-1, 1});
  Transform& hand = scene.CreateObject("hand", &body).transform();
  hand.SetLocalPosition({0.5f, 1});
  ExpectNear(hand.Position(), {-0.5f, 1});
}

TEST(TransformTest, ReparentingKeepsWorldPoseOrLocalValuesAsAsked) {
  Scene scene;
  Transform& hand = scene.CreateObject("hand").transform();
  hand.SetPosition({3, 2});
  Transform& ball = scene.CreateObject("ball").transform();
  ball.SetPosition({5, 5});

  ball.SetParent(&hand, true);
  ExpectNear(ball.Position(), {5, 5});
  // The hand is neither turned nor scaled, so the local position is the plain difference (5, 5) -
  // (3, 2).
  ExpectNear(ball.LocalPosition(), {2, 3});

  // Detaching with the world pose kept makes the local position (5, 5) again, which the next call
  // relies on.
  ball.SetParent(nullptr, true);
  ball.SetParent(&hand, false);  // local (5, 5) kept, so the world pose moves with the hand
  ExpectNear(ball.Position(), {8, 7});
  hand.SetPosition({0, 0});
  ExpectNear(ball.Position(), {5, 5});
}

TEST(TransformTest, RefusesCycles) {
  Scene scene;
  Transform& a = scene.CreateObject("a").transform();
  Transform& b = scene.CreateObject("b", &a).transform();
  // b is already a child of a, so this would close a loop; the request is dropped and both links
  // stay as they were.
  a.SetParent(&b);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(b.Parent(), &a);
}

}  // namespace
}  // namespace engine
