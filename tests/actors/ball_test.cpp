// The ball in the real scene: its court slot, the control keys, the fall prediction (what ends it, what it
// passes through, what is shown), collision sounds and the last hand, the reset and the catch volumes' exit.
#include "actors/ball.hpp"
#include "actors/player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider_3d.hpp"
#include "scenario/game_fixture.hpp"

namespace hoopduel::testing {
namespace {

class BallTest : public GameFixture {
 protected:
  Ball& ball() { return *match().GetBall(); }
  Player& player() { return *match().GetPlayer(); }

  void SetUp() override {
    GameFixture::SetUp();
    StartPlaying();
  }
  void Fly(engine::Vector2 from, engine::Vector2 velocity) {
    ball().Release();
    ball().transform().SetPosition(from);
    ball().Body->SetVelocity(velocity);
  }
  void ClearCourt() {
    player().transform().SetPosition({-30, -3});
    match().AI->transform().SetPosition({30, -3});
    Frames(1);  // the probes see poses as of the last step
  }
  int ShownPoints() { return ball().PathLength; }
  bool SoundPlayed(const std::string& name) const {
    for (const auto& e : events)
      if (e["event"] == "sound" && e["name"] == name) return true;
    return false;
  }
};

TEST_F(BallTest, SlotsCountFromTheRightEdgeEitherWay) {
  const float edge = match().ScreenWidth / 2;
  const float slot = ball().SlotWidth;
  struct Case { float x; int slot; };
  for (const Case& c : {Case{edge, 0}, Case{edge - 1.01f * slot, 1}, Case{edge - 4.5f * slot, 4},
                        Case{edge - 5.5f * slot, 5}, Case{edge + 1.5f * slot, 1}}) {
    SCOPED_TRACE(c.x);
    ball().transform().SetPosition({c.x, 0});
    ball().UpdateCourtSlot();
    EXPECT_EQ(ball().CourtSlot, c.slot);
  }
}

TEST_F(BallTest, ControlKeysTellWhoHoldsTheBallAndWhetherItIsNearTheRightEdge) {
  Character& cpu = *match().AI;
  struct Case { bool cpuHolds, playerHolds; int slot; const char* two; const char* three; };
  for (const Case& c : {Case{true, false, 2, "10", "101"}, Case{false, true, 4, "01", "010"},
                        Case{false, false, 3, "00", "001"}}) {
    cpu.isBall = c.cpuHolds;
    player().isBall = c.playerHolds;
    ball().CourtSlot = c.slot;
    ball().UseHolderKey();
    EXPECT_EQ(ball().ControlKey(), c.two);
    ball().UseHolderAndEdgeKey();
    EXPECT_EQ(ball().ControlKey(), c.three);
  }
}

TEST_F(BallTest, AFreeFlightWithNothingInReachShowsFourteenPointsAlongTheArc) {
  ClearCourt();
  Fly({0, 2}, {1, 2});
  ball().PredictionFall();
  EXPECT_EQ(ShownPoints(), Ball::kPathPoints - 1);
  EXPECT_EQ(ball().PredictedLanding, ball().Path[14]);
  const float t = 5 * 1.2f * scene().time().fixedDeltaTime;
  const float g = host->config().match.gravity3D;
  const engine::Vector2 p = ball().Path[5];
  EXPECT_NEAR(p.x, t, 1e-5f);
  EXPECT_NEAR(p.y, 2 + 2 * t + 0.5f * g * t * t, 1e-5f);
  EXPECT_EQ(ball().gameObject().Layer(), layers::kBall) << "back on its own layer";
}

TEST_F(BallTest, ABallOnTheFloorEndsItsPathAtOnce) {
  ClearCourt();
  Fly({0, -3.5f}, {});
  Seconds(1.5f);
  ball().PredictionFall();
  EXPECT_EQ(ShownPoints(), 0);
  EXPECT_EQ(ball().PredictedLanding, ball().transform().Position());
}

// The path ends at a character's body but passes through its catch zone, a sensor.
TEST_F(BallTest, ThePathStopsAtBodiesNotAtSensors) {
  ClearCourt();
  player().transform().SetPosition({2, -3});
  Frames(1);
  Fly({0, -1.4f}, {20, 0});  // level with the top of the catch zone, above the body
  ball().PredictionFall();
  EXPECT_EQ(ShownPoints(), Ball::kPathPoints - 1);
  Fly({0, -2.5f}, {20, 0});  // level with the body
  ball().PredictionFall();
  EXPECT_LT(ShownPoints(), 5);
  EXPECT_LT(ball().PredictedLanding.x, 2);
}

TEST_F(BallTest, WhileHeldNoPointIsShownAndNoFlagIsSet) {
  ClearCourt();
  Fly({0, 2}, {1, 2});
  Frames(1);
  ball().PathInCpuZone[3] = true;
  EXPECT_TRUE(ball().PathCrossesCpuZone());
  ball().PathInCpuZone[3] = false;
  ball().PathInCpuZone[14] = true;
  EXPECT_FALSE(ball().PathCrossesCpuZone()) << "a point past the path's end counts for nothing";
  player().CatchBall();
  Frames(1);
  EXPECT_EQ(ShownPoints(), 0);
  for (bool flagged : ball().PathInCpuZone) EXPECT_FALSE(flagged);
  EXPECT_FALSE(ball().PathCrossesCpuZone());
}

TEST_F(BallTest, TheFrontRimClangsEverythingElseBounces) {
  ClearCourt();
  const float rimX = match().Hoops[1]->transform().Position().x - host->config().court.hoop.rimReach;
  Fly({rimX, 0}, {});
  ASSERT_TRUE(RunUntil([&] { return SoundPlayed("ColumnColl"); }, 2));
  Fly({0, -3}, {});
  ASSERT_TRUE(RunUntil([&] { return SoundPlayed("BallColl"); }, 2));
}

TEST_F(BallTest, TheLastCharacterToTouchTheBallIsRemembered) {
  ClearCourt();
  player().transform().SetPosition({0, -3});
  Frames(2);
  Fly({0.9f, -1.0f}, {-3, 0});  // into the player's side, clear of his catch zone's reach at first
  ASSERT_TRUE(RunUntil([&] { return ball().LastHand != nullptr; }, 2));
  EXPECT_EQ(ball().LastHand, &player());
}

TEST_F(BallTest, AResetFreesAHeldBall) {
  player().CatchBall();
  ASSERT_TRUE(ball().Body->IsKinematic());
  match().eventRoundReset.Invoke();
  EXPECT_FALSE(ball().Body->IsKinematic());
  EXPECT_TRUE(ball().Body->Simulated());
  EXPECT_FALSE(ball().Circle()->IsTrigger());
  EXPECT_EQ(ball().Body->Velocity(), engine::Vector2{});
  EXPECT_EQ(ball().transform().Parent(), &match().CourtRoot->transform());
}

TEST_F(BallTest, LeavingACharactersCatchVolumeFreesTheBall) {
  ClearCourt();
  engine::GameObject& hand = scene().CreateObject("CatchVolume");
  hand.SetLayer(layers::kCharacter);
  hand.AddComponent<engine::BoxVolume>().SetSize({1, 1});
  hand.transform().SetPosition(ball().transform().Position());
  ball().Body->SetKinematic(true);
  ball().Sphere()->SetTrigger(true);
  Frames(2);
  hand.transform().SetPosition({-20, 0});
  Frames(2);
  EXPECT_FALSE(ball().Body->IsKinematic());
  EXPECT_TRUE(ball().Body->Simulated());
  EXPECT_FALSE(ball().Sphere()->IsTrigger());
}

}  // namespace
}  // namespace hoopduel::testing

namespace hoopduel::testing {
namespace {

// A ball that rolls into a side wall and back still lies on the floor: the walls are not ground, so leaving
// one does not take the ground away (the end-of-time wait used to hang on it).
TEST_F(BallTest, ABallThatRollsOffAWallIsStillOnTheGround) {
  ClearCourt();
  match().AI->gameObject().SetActive(false);
  const auto& court = host->config().court;
  const float wall = match().LeftBox->transform().Position().x - court.wallSize.x / 2;
  const float radius = host->config().actors.ball.radius;
  // Lying on the floor against the wall, then rolled gently away from it.
  Fly({wall - radius + 0.005f, court.floorTop + radius}, {0, 0});
  Seconds(0.5f);
  ASSERT_TRUE(ball().isGround);
  ball().Body->SetVelocity({-1, 0});
  Seconds(1);
  EXPECT_LT(ball().transform().Position().x, wall - radius - 0.2f) << "it never left the wall";
  EXPECT_TRUE(ball().isGround);
}

// Heads are round: a ball that lands on one rolls off to the floor instead of resting there for good.
TEST_F(BallTest, ABallRollsOffAHead) {
  ClearCourt();
  match().AI->gameObject().SetActive(false);
  player().transform().SetPosition({-3, -3});
  player().gameObject().transform().Find("CheckWithBall")->gameObject().SetActive(false);  // no catching
  Frames(1);
  Fly({-2.95f, -1.2f}, {0, 0});
  EXPECT_TRUE(RunUntil([&] { return ball().isGround; }, 5)) << "still up at " << ball().transform().Position().y;
}

}  // namespace
}  // namespace hoopduel::testing
