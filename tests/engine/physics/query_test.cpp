/*
 * Checks rays, circle probes and circle casts against a small stack of static boxes: what each
 * finds, how far away, and which layers it passes over. The fixture's constructor builds the stack
 * anew for each test, so a test may add colliders or change a world setting without affecting the
 * next. Only the ball test runs a frame; elsewhere the queries must see colliders that no step has
 * processed.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_fixture.hpp"

namespace engine::testing {
namespace {

constexpr int kGround = 11;
constexpr int kCharacter = 13;

struct QueryTest : PhysicsFixture {
  QueryTest() {
    Box("Ground", {0, 0}, {20, 1}, false, kGround);      // top at y = 0.5
    Box("Shelf", {0, 3}, {2, 0.2f}, false, kCharacter);  // over the ground, another layer
    Box("Hidden", {0, 2}, {2, 0.2f}, false, kIgnoreRaycastLayer);
  }
};

TEST_F(QueryTest, RaycastHitsTheClosestColliderOfTheMaskOnly) {
  struct Case {
    LayerMask mask;
    const char* expected;
    float distance;
  };
  for (const Case& c : {Case{LayerBit(kGround), "Ground", 4.5f}, Case{kDefaultRaycastLayers, "Shelf", 1.9f},
                        Case{kAllLayers, "Shelf", 1.9f}, Case{LayerBit(kIgnoreRaycastLayer), "Hidden", 2.9f}}) {
    SCOPED_TRACE(c.expected);
    const std::optional<RaycastHit2D> hit = world.Raycast({0, 5}, {0, -1}, 20, c.mask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().Name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.y, 5 - c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-4f);
  }
}

TEST_F(QueryTest, RaycastMissesBeyondItsLengthAndWithoutDirection) {
  // Four units down from y = 5 end at y = 1, short of Ground's top at 0.5.
  EXPECT_FALSE(world.Raycast({0, 5}, {0, -1}, 4, LayerBit(kGround)));
  EXPECT_FALSE(world.Raycast({0, 5}, {0, 0}, 10));
  EXPECT_FALSE(world.Raycast({0, 5}, {0, 1}, 10));
}

TEST_F(QueryTest, CircleProbeSkipsTheProbeExemptLayerByDefault) {
  // The circle spans y 1.7 to 2.3: it covers Hidden but stays below Shelf, whose underside is at
  // 2.9.
  EXPECT_EQ(world.OverlapCircle({0, 2}, 0.3f), nullptr);
  ASSERT_NE(world.OverlapCircle({0, 2}, 0.3f, kAllLayers), nullptr);
  EXPECT_EQ(world.OverlapCircle({0, 2}, 0.3f, kAllLayers)->gameObject().Name(), "Hidden");
  EXPECT_EQ(world.OverlapCircle({5, 5}, 0.3f, kAllLayers), nullptr);
  // A zero-direction cast is the same probe.
  EXPECT_EQ(world.CircleCast({0, 0.7f}, 0.3f, {}, 0)->collider->gameObject().Name(), "Ground");
  EXPECT_FALSE(world.CircleCast({0, 2}, 0.3f, {}, 0));
}

TEST_F(QueryTest, ProbingObjectHidesItselfByMovingToTheExemptLayer) {
  Rigidbody2D& ball = Ball("Ball", {5, 5}, 0.5f, 16);
  Frames(1);
  // Gravity moves the ball during the frame, so the probe uses its position read back afterwards.
  const Vector2 at = ball.transform().Position();
  EXPECT_EQ(world.OverlapCircle(at, 0.3f), ball.GetComponent<Collider2D>());
  ball.gameObject().SetLayer(kIgnoreRaycastLayer);
  EXPECT_EQ(world.OverlapCircle(at, 0.3f), nullptr);
}

TEST_F(QueryTest, CircleCastAlongADirectionStopsAtTheFirstSurface) {
  const std::optional<RaycastHit2D> hit = world.CircleCast({0, 5}, 0.5f, {0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().Name(), "Shelf");
  // The distance is the travel of the circle's centre, which stops one radius above Shelf, at y =
  // 3.6: 1.4 in all.
  EXPECT_NEAR(hit->distance, 5 - 3.1f - 0.5f, 0.02f);
  EXPECT_NEAR(hit->point.y, 3.1f, 0.02f);
  EXPECT_NEAR(hit->normal.y, 1, 1e-3f);  // facing the caster
}

TEST_F(QueryTest, CollidersCreatedThisFrameAreFoundBeforeAnyStep) {
  // A character measures its height above the ground in Start, before the first physics step.
  Box("Step", {8, 1}, {1, 1}, false, kGround);
  const std::optional<RaycastHit2D> hit = world.Raycast({8, 5}, {0, -1}, 20, LayerBit(kGround));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().Name(), "Step");
}

TEST_F(QueryTest, TriggersAreSeenUnlessQueriesSkipThem) {
  Box("Zone", {5, 6}, {1, 1}, true);
  EXPECT_NE(world.OverlapCircle({5, 6}, 0.1f), nullptr);
  world.SetQueriesHitTriggers(false);
  EXPECT_EQ(world.OverlapCircle({5, 6}, 0.1f), nullptr);
}

}  // namespace
}  // namespace engine::testing
