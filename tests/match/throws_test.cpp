// The shots in the real scene: the ballistic solution and its fall-back, the slot zone that scales the scatter,
// launches that really land on their aim points under the physics world, and the slam dunk's push.
#include <cmath>

#include "actors/ball.hpp"
#include "actors/player.hpp"
#include "engine/core/game_object.hpp"
#include "scenario/game_fixture.hpp"

namespace hoopduel::testing {
namespace {

class ThrowsTest : public GameFixture {
 protected:
  Ball& ball() { return *match().GetBall(); }
  Player& player() { return *match().GetPlayer(); }

  // Releases the ball first, so that the position is given to a ball nobody holds.
  void PlaceBall(engine::Vector2 at) {
    ball().Release();
    ball().transform().SetPosition(at);
  }
  // Launch adds this to the upward speed. A stepper that changes speed before position falls short
  // of the true arc by g × t × step / 2 after a time t, and half a step of gravity added at the
  // start cancels that.
  float HalfStepOfGravity() { return 0.5f * -match().gravity * scene().time().fixedDeltaTime; }
  // Everything that could meet the ball in the open court is taken off it.
  void ClearCourt() {
    player().transform().SetPosition({-20, -3});
    match().AI->transform().SetPosition({20, -3});
  }
};

TEST_F(ThrowsTest, TheArcThroughAnApexThreeUpReachesTheAimPoint) {
  Frames(1);
  PlaceBall({0, 1});
  const LaunchData data = match().CalculateLaunch(3, {4, 3});
  EXPECT_NEAR(data.InitVelocity.x, 3.241f, 0.002f);
  EXPECT_NEAR(data.InitVelocity.y, 7.668f, 0.002f);
  EXPECT_NEAR(data.timeToTarget, 1.234f, 0.002f);
}

TEST_F(ThrowsTest, LowApexesAreReplacedByTwoOrThreeAndShortFlightsStretched) {
  Frames(1);
  PlaceBall({0, 1});
  // An apex of 0.8 may become either 2 or 3, so the call is repeated and both are accepted.
  for (int i = 0; i < 20; ++i) {
    const float vy = match().CalculateLaunch(0.8f, {2, 0}).InitVelocity.y;
    const bool two = std::abs(vy - std::sqrt(2 * 9.8f * 2)) < 1e-3f;
    const bool three = std::abs(vy - std::sqrt(2 * 9.8f * 3)) < 1e-3f;
    EXPECT_TRUE(two || three) << vy;
  }
  // Straight under the apex with a quick drop: the sideways speed uses the 0.5 s floor.
  const LaunchData near = match().CalculateLaunch(1, {0.3f, 1.99f});
  // An apex of 1 is kept: 0.452 s up and 0.045 s down make 0.497 s. The floor changes the sideways
  // speed but not the time that is returned.
  EXPECT_LT(near.timeToTarget, 0.5f);
  EXPECT_NEAR(near.InitVelocity.x, 0.3f / 0.5f, 1e-4f);
}

// From y 1 an apex of 2 peaks at 3, below the aim at 3.5, so the fall time is the root of a
// negative number. The fall-back ignores the aim's height and keeps its x: 4 covered in 1.34 s is
// about 2.985.
TEST_F(ThrowsTest, AnAimAboveTheApexIsNaNAndTheLaunchFallsBackToAFiniteArc) {
  StartPlaying();
  ClearCourt();
  PlaceBall({0, 1});
  const LaunchData data = match().CalculateLaunch(2, {4, 3.5f});
  EXPECT_TRUE(std::isnan(data.InitVelocity.x) && std::isnan(data.InitVelocity.y));
  match().Launch(2, {4, 3.5f});
  const engine::Vector2 v = ball().Body->Velocity();
  ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  EXPECT_NEAR(v.y, std::sqrt(2 * 9.8f * 2.2f) + HalfStepOfGravity(), 1e-3f) << "the fall-back flies 2.2 high";
  EXPECT_NEAR(v.x, 4 / (2 * std::sqrt(2 * 2.2f / 9.8f)), 1e-3f) << "and comes down at its own height";
}

// The zone is the distance to the right edge in whole slots: 3.5 slots give 3, and 2.5 slots
// beyond the edge give 2. The edge itself would give 0 and is raised to 1, and 20 is lowered to
// 12.
TEST_F(ThrowsTest, ZonesCountSlotsFromTheRightEdgeKeptToOneToTwelve) {
  Frames(1);
  const float w = match().ScreenWidth;
  Character& thrower = player();
  struct Case { float x; int zone; };
  for (const Case& c : {Case{w / 2, 1}, Case{w / 2 - 3.5f * thrower.SlotWidth, 3}, Case{w / 2 - 20 * thrower.SlotWidth, 12},
                        Case{w / 2 + 2.5f * thrower.SlotWidth, 2}}) {
    SCOPED_TRACE(c.x);
    thrower.transform().SetPosition({c.x, -3});
    EXPECT_EQ(match().ThrowZone(thrower), c.zone);
  }
}

// Launched in the real world, under gravity and with no drag, the ball passes through its aim point.
TEST_F(ThrowsTest, ARealLaunchLandsOnItsAimPoint) {
  StartPlaying();
  ClearCourt();
  struct Case { engine::Vector2 from, aim; float height; };
  for (const Case& c : {Case{{-6, -2}, {0, 1}, 4.0f}, Case{{-2, -1}, {3, -2}, 2.0f}, Case{{5, -1.5f}, {-1, 0}, 2.5f}}) {
    SCOPED_TRACE(c.aim.x);
    PlaceBall(c.from);
    Frames(1);
    match().Launch(c.height, c.aim);
    // The sign lets one comparison serve shots in both directions.
    const float side = c.aim.x > c.from.x ? 1.0f : -1.0f;
    engine::Vector2 before = ball().transform().Position();
    ASSERT_TRUE(RunUntil([&] {
      const engine::Vector2 now = ball().transform().Position();
      if ((now.x - c.aim.x) * side < 0) before = now;
      return (now.x - c.aim.x) * side >= 0;
    }, 3));
    // Where the path crosses the aim point's x, between the last two positions.
    const engine::Vector2 after = ball().transform().Position();
    // Steps rarely end exactly at the aim's x, so the height is taken on the straight line between
    // the positions on either side of it.
    const float y = before.y + (after.y - before.y) * (c.aim.x - before.x) / (after.x - before.x);
    EXPECT_NEAR(y, c.aim.y, 0.03f);
  }
}

TEST_F(ThrowsTest, APlayerShotFreesTheBallTowardsTheRightHoopAndTracesIt) {
  StartPlaying();
  player().CatchBall();
  ASSERT_TRUE(player().isBall);
  match().AI->isBall = true;  // both flags clear whoever claimed it
  match().PlayerThrowBall();
  EXPECT_FALSE(player().isBall);
  EXPECT_FALSE(match().AI->isBall);
  EXPECT_FALSE(ball().Body->IsKinematic());
  EXPECT_FALSE(ball().Circle()->IsTrigger());
  EXPECT_EQ(ball().transform().Parent(), &match().CourtRoot->transform());
  EXPECT_GT(ball().Body->Velocity().x, 0);
  EXPECT_GT(ball().Body->Velocity().y, 0);
  ASSERT_EQ(CountEvents("throw"), 1);
  for (const auto& e : events)
    if (e["event"] == "throw") {
      // The 12 is the largest zone, so the bound of 0.35 × 12 × 0.3 = 1.26 holds wherever the
      // player stands.
      EXPECT_NEAR(e["aimX"].get<float>(), player().TargetHoop.x, 0.35f * 12 * 0.3f + 1e-3f);
      EXPECT_GT(e["height"].get<float>(), 1.2f);
    }
}

TEST_F(ThrowsTest, TheFinalOpponentThrowsFlatterArcs) {
  StartPlaying();
  Character& cpu = *match().AI;
  cpu.TargetHoop = {-7.5f, -0.75f};
  cpu.AimScatter = 0;
  ball().TakeTo(cpu, cpu.transform());
  const auto heightOfShot = [&] {
    // Each shot frees the ball, so it has to be taken again before the next.
    ball().TakeTo(cpu, cpu.transform());
    match().CpuThrowBall();
    return events.back()["height"].get<float>();
  };
  cpu.gameObject().SetName("CPU 03");
  EXPECT_GE(heightOfShot(), 2.0f) << "from the floor the arc clears the rim by 1.5 to 2.2";
  // Just the name differs between the two shots, and it still counts with a suffix after it.
  cpu.gameObject().SetName("CPU Final (Clone)");
  EXPECT_FLOAT_EQ(heightOfShot(), 1.6f);
}

TEST_F(ThrowsTest, APushActsForOneStepAsAForce) {
  StartPlaying();
  ClearCourt();
  player().isBall = true;
  PlaceBall({0, 2});
  ball().Body->SetVelocity({});
  // One step of force 30 adds 30 × step / mass. If the push went on acting, the speed would keep
  // growing over the three frames.
  match().PushBall({30, 0});
  EXPECT_FALSE(player().isBall);
  Frames(3);
  const float step = scene().time().fixedDeltaTime;
  EXPECT_NEAR(ball().Body->Velocity().x, 30 * step / ball().Body->Mass(), 1e-3f);
}

}  // namespace
}  // namespace hoopduel::testing
