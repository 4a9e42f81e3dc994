// Baskets with real physics and the real hoop zones: what each side scores, clean shots, dunks, balls that
// come up through the ring, and baskets around the end of the match.
#include <algorithm>

#include "actors/ball.hpp"
#include "actors/player.hpp"
#include "actors/sensors/player_slam_dunk_zone.hpp"
#include "cpu/ai.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "scenario/game_fixture.hpp"
#include "shell/effects.hpp"

namespace hoopduel::testing {
namespace {

// Each test places the ball with a chosen speed and last hand, lets the physics carry it through
// the zones, then reads the outcome from the recorded events and the match's points.
class ScoringTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartPlaying();
    // Nobody on court but the ball: the players stand far off and the CPU does nothing.
    match().AI->gameObject().SetActive(false);
    match().Player->transform().SetPosition({-2, -3});
  }
  Ball& ball() { return *match().GetBall(); }
  HoopSensor& hoop(int boardOf) { return *match().HoopDefendedBy(boardOf); }
  // Where the ring's centre is, in the world.
  engine::Vector2 Ring(int boardOf) {
    // The ring centre lies half a ring width short of the rim's far edge, on the hoop's negative x
    // side. With a reach of 1.0 and a width of 0.4 the local offset is -0.8. Going through the
    // hoop's transform lets the same offset serve both boards.
    const auto& h = host->config().court.hoop;
    return hoop(boardOf).transform().TransformPoint({-(h.rimReach - h.ringWidth / 2), 0});
  }
  void Throw(engine::Vector2 from, engine::Vector2 velocity, Character* lastHand) {
    ball().transform().SetPosition(from);
    ball().Body->SetVelocity(velocity);
    // The last hand decides whose shot it is; nullptr stands for a ball nobody has touched.
    ball().LastHand = lastHand;
  }
  std::vector<engine::Trace::Json> Baskets() {
    // Copies every basket recorded so far in the test, so a size of 1 after a second throw shows
    // that the second added nothing.
    std::vector<engine::Trace::Json> found;
    std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                 [](const auto& e) { return e["event"] == "basket"; });
    return found;
  }
  bool Sounded(const char* name) {
    return std::any_of(events.begin(), events.end(),
                       [&](const auto& e) { return e["event"] == "sound" && e["name"] == name; });
  }
};

TEST_F(ScoringTest, ACleanThreeByThePlayerShowsItsBadgeAndTheCleanEffect) {
  // No shot is taken from the floor here, so the kind a real throw would have is set by hand
  // before the ball drops.
  match().Player->type = BasketKind::Point_3;
  // Released at rest 1.2 above the ring's centre, the ball falls straight through without needing
  // the board.
  Throw(Ring(1) + engine::Vector2{0, 1.2f}, {0, 0}, match().Player);
  ASSERT_TRUE(RunUntil([&] { return !Baskets().empty(); }, 2));
  const auto basket = Baskets().front();
  EXPECT_EQ(basket["badge"], "Point_3");
  EXPECT_EQ(basket["points"], 3);
  EXPECT_TRUE(basket["clean"].get<bool>());
  EXPECT_TRUE(Sounded("3Point") && Sounded("Goal"));
  EXPECT_EQ(match().PlayerPoints, 3);
  // The cast is to a reference, so a flash of another type throws and fails the test instead of
  // passing unnoticed.
  EXPECT_TRUE(dynamic_cast<CleanShotFlash&>(*hoop(1).CleanFlash).gameObject().ActiveSelf());
  EXPECT_TRUE(match().roundScored);
}

TEST_F(ScoringTest, TheSameShotByTheCpuShowsTheCleanBadge) {
  match().AI->gameObject().SetActive(true);
  match().AI->type = BasketKind::Point_3;
  match().AI->transform().SetPosition({6, -3});
  Throw(Ring(0) + engine::Vector2{0, 1.2f}, {0, 0}, match().AI);
  ASSERT_TRUE(RunUntil([&] { return !Baskets().empty(); }, 2));
  EXPECT_EQ(Baskets().front()["badge"], "Clean_Shoot");
  EXPECT_EQ(match().CpuPoints, 3);
}

TEST_F(ScoringTest, AnOwnGoalWithoutThePlayersTouchGivesHimTwo) {
  // The player's kind is left at three on purpose: two points show that it is ignored when he did
  // not touch the ball.
  match().Player->type = BasketKind::Point_3;
  Throw(Ring(1) + engine::Vector2{0, 1.2f}, {0, 0}, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !Baskets().empty(); }, 2));
  EXPECT_EQ(Baskets().front()["badge"], "Point_2");
  EXPECT_EQ(match().PlayerPoints, 2);
}

TEST_F(ScoringTest, ADunkDuringATimedActionIsASlamDunkForTwo) {
  Player& player = *match().GetPlayer();
  player.type = BasketKind::Point_3;
  // The action has to be running when the ball goes in. With the kind set to three, a score of two
  // can only come from the dunk.
  player.ActiveActionWithKey(Player::Key_Slam_Dunk);
  Throw(Ring(1) + engine::Vector2{0, 1.2f}, {0, 0}, &player);
  ASSERT_TRUE(RunUntil([&] { return !Baskets().empty(); }, 2));
  EXPECT_EQ(Baskets().front()["badge"], "JumpBall");
  EXPECT_TRUE(Sounded("SlampDunk"));
  EXPECT_EQ(match().PlayerPoints, 2);
}

TEST_F(ScoringTest, ABallUpThroughTheRingCountsOnlyAfterItHasLeftTheResetZone) {
  // From under the net, straight up through the ring to well above it, and down again.
  Throw(Ring(1) + engine::Vector2{0, -0.6f}, {0, 6}, match().Player);
  // A negative vertical speed marks the top of the climb, by which time the ball has already
  // passed up through the ring once.
  ASSERT_TRUE(RunUntil([&] { return ball().Body->Velocity().y < 0; }, 2));
  EXPECT_TRUE(Baskets().empty()) << "no basket on the way up";
  ASSERT_TRUE(RunUntil([&] { return !Baskets().empty(); }, 2)) << "it falls back through from above";
  EXPECT_EQ(Baskets().size(), 1u);

  // A climb that stops inside the reset zone never re-arms the pass, so its fall does not count.
  HoopSensor& sensor = hoop(1);
  // From here the zone keys are fed straight to the sensor without physics: ring bottom before
  // ring top, as on a climb, and with no exit from the reset zone reported.
  sensor.Rearm();
  for (const char* key :
       {HoopSensor::Key_Hoop_Area, HoopSensor::Key_Reset, HoopSensor::Key_Ring_Bottom, HoopSensor::Key_Ring_Top})
    sensor.SetKey(key);
  EXPECT_FALSE(sensor.passCanCount);
  EXPECT_FALSE(sensor.scored);
}

TEST_F(ScoringTest, OnlyTheFirstBasketOfARoundCounts) {
  Throw(Ring(1) + engine::Vector2{0, 1.2f}, {0, 0}, match().Player);
  ASSERT_TRUE(RunUntil([&] { return !Baskets().empty(); }, 2));
  // The second drop goes through the other hoop, which has not scored yet, so the limit must hold
  // for the match and not only for one sensor.
  Throw(Ring(0) + engine::Vector2{0, 1.2f}, {0, 0}, match().Player);
  Seconds(1);
  EXPECT_EQ(Baskets().size(), 1u);
  EXPECT_EQ(match().PlayerPoints + match().CpuPoints, 2);
}

TEST_F(ScoringTest, BasketsCountDuringTheOutOfTimeNoticeButNotAfterTheResult) {
  match().isPlaying = false;  // time is up, the match not yet decided
  Throw(Ring(1) + engine::Vector2{0, 1.2f}, {0, 0}, match().Player);
  ASSERT_TRUE(RunUntil([&] { return !Baskets().empty(); }, 2));

  // The round mark is cleared and the other hoop re-armed, so that neither can be what refuses the
  // second basket; only the ended match is left to do it.
  match().roundScored = false;
  hoop(0).Rearm();
  match().isPlaying = false;
  match().isEndGame = true;
  Throw(Ring(0) + engine::Vector2{0, 1.2f}, {0, 0}, match().Player);
  Seconds(1);
  EXPECT_EQ(Baskets().size(), 1u);
}

TEST_F(ScoringTest, AZoneWithAFiftyPercentChanceArmsAboutHalfTheEntries) {
  Player& player = *match().GetPlayer();
  PlayerSlamDunkZone& zone = *player.SlamDunkZones.front();
  zone.ChancePercent = 50;
  // With the expected key already in place, the percentage is the only thing left to decide
  // whether an entry arms the zone.
  player.KeyInput = zone.InputKeys.front();
  auto& hand = *player.HandPoint->GetComponent<engine::Collider2D>();
  int armed = 0;
  for (int i = 0; i < 1000; ++i) {
    zone.OnEnterZone(hand);
    armed += zone.Armed;
    // Leaving before the next entry clears the flag, so each of the 1000 entries is counted on its
    // own draw.
    zone.OnLeaveZone(hand);
    ASSERT_FALSE(zone.Armed) << "leaving always disarms";
  }
  // For 1000 even draws the standard deviation is about 16, so a margin of 60 is nearly four
  // deviations: wide enough for chance, narrow enough to catch a wrong percentage.
  EXPECT_NEAR(armed, 500, 60);
}

}  // namespace
}  // namespace hoopduel::testing
