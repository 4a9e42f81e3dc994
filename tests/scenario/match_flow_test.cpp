// The match controller driven through whole matches: countdown, clock, end of time, extra periods, round
// resets, pausing and replays, with the real scene and physics.
#include <algorithm>

#include "actors/character.hpp"
#include "scenario/game_fixture.hpp"

namespace hoopduel::testing {
namespace {

// Drives the match controller by writing its public fields, such as the clock, the points and the
// ball's holder, then runs frames and reads back what it made of them. The outcome is read from
// two places: the controller's own flags and texts, and the trace events, which are counted by
// name. Those counts cover the whole test, so an expected number includes what starting the match
// already produced. RunUntil gives up after the limit passed to it, so a condition that does not
// come fails its assertion instead of hanging.
class MatchFlowTest : public GameFixture {
 protected:
  std::string Clock() { return match().TextTime->text; }
  // Runs the clock down to its last moments without waiting a whole minute of frames for it.
  void SkipToLastSeconds(float left) { match().timeLeft = left; }
  // Sets the flag only; the ball stays where it is. A match out of time is decided once somebody
  // holds the ball, so this lets it end.
  void HoldBall() { match().Player->isBall = true; }
};

TEST_F(MatchFlowTest, ClockShowsTheFullTimeCountsWholeSecondsAndRunsOutAfterTheMatchLength) {
  StartQuickMatch();
  match().AI->gameObject().SetActive(false);  // no baskets: a round reset would stop the clock
  EXPECT_EQ(Clock(), "60");
  ASSERT_TRUE(RunUntil([&] { return match().isPlaying; }, 6));
  EXPECT_EQ(Clock(), "60");
  // 59.5 s are left and the text reads 59: the fraction is dropped, not rounded, which would still
  // give 60.
  Seconds(0.5f);
  EXPECT_EQ(Clock(), "59");
  // 0.5 + 58.9 = 59.4 s played leaves about 0.6 s, whose whole part is 0.
  Seconds(58.9f);
  EXPECT_EQ(Clock(), "0");  // the last second shows 0
  ASSERT_TRUE(RunUntil([&] { return CountEvents("time_up") == 1; }, 2));
  // Gives the frame of the first event of that kind. The event must already be recorded, because
  // the search result is used without a check; the wait above ensures that for time_up.
  const auto frameOf = [&](const char* kind) {
    return std::find_if(events.begin(), events.end(), [&](const auto& e) { return e["event"] == kind; })
        ->at("frame")
        .template get<std::int64_t>();
  };
  // 60 s at 60 frames a second, give or take the frame that finds the clock below zero.
  EXPECT_NEAR(frameOf("time_up") - frameOf("play_released"), 3600, 2);
  // Running out of time only stops play and raises the wait; deciding the match is a separate
  // step.
  EXPECT_FALSE(match().isPlaying);
  EXPECT_TRUE(match().WaitForEndMatch);
}

TEST_F(MatchFlowTest, TimeUpWithTheBallInTheAirWaitsUntilItIsHeld) {
  StartPlaying();
  // A lead of 2 makes the later decision a result; level scores would open an extra period
  // instead.
  match().PlayerPoints = 2;
  // The ball hangs in the air, out of everyone's reach.
  match().Ball->transform().SetPosition({0, 3});
  // Without simulation the body does not fall, so the ball cannot drop into a hand during the
  // wait.
  match().Ball->Body->SetSimulated(false);
  SkipToLastSeconds(0.1f);
  ASSERT_TRUE(RunUntil([&] { return match().WaitForEndMatch; }, 1));
  Seconds(0.15f);
  EXPECT_EQ(match().TextStatus->text, "OUT OF TIME !!! ");
  Seconds(2);
  EXPECT_TRUE(match().WaitForEndMatch) << "decided while nobody held the ball";
  EXPECT_FALSE(match().isEndGame);

  HoldBall();
  Frames(2);
  EXPECT_TRUE(match().isEndGame);
  EXPECT_FALSE(match().WaitForEndMatch);
  EXPECT_EQ(CountEvents("match_end"), 1);
  // Alpha 0 makes the cover transparent, so it does not hide the result.
  EXPECT_EQ(match().FadeCover->color, (engine::Color{1, 1, 1, 0}));
  const auto& shown = manager().Screens;
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const GameScreen* s) {
    return s->typeScreen == ScreenId::ResultScreen && s->IsShown();
  }));
  // The court stays open together with the result screen.
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                          [](const GameScreen* s) { return s->typeScreen == ScreenId::Play && s->IsShown(); }));
}

TEST_F(MatchFlowTest, TheTraceNamesWhichSideEachScoreBelongsTo) {
  StartPlaying();
  // Unequal scores, so that exchanging the two fields would change the values read below.
  match().PlayerPoints = 4;
  match().CpuPoints = 1;
  // A frame must pass before the newest sample carries the points just written.
  Frames(1);
  const auto state = engine::Trace::Json::parse(samples.back());
  EXPECT_EQ(state["ScoreAI"], 4) << "the documented field holds the player's points";
  EXPECT_EQ(state["ScorePlayer"], 1) << "and this one the CPU's";
  SkipToLastSeconds(0.1f);
  HoldBall();
  ASSERT_TRUE(RunUntil([&] { return CountEvents("match_end") == 1; }, 2));
  // The wait above has seen the event, so the search cannot run to the end.
  const auto& end =
      *std::find_if(events.begin(), events.end(), [](const auto& e) { return e["event"] == "match_end"; });
  EXPECT_EQ(end["ScoreAI"], 4);
  EXPECT_EQ(end["ScorePlayer"], 1);
  // The event holds the scores a second time under plain names: ScoreAI equals player, and
  // ScorePlayer equals cpu.
  EXPECT_EQ(end["player"], 4);
  EXPECT_EQ(end["cpu"], 1);
}

TEST_F(MatchFlowTest, LevelScoresStartExtraPeriodsUntilTheTieIsBroken) {
  StartPlaying();
  HoldBall();
  SkipToLastSeconds(0.05f);
  ASSERT_TRUE(RunUntil([&] { return CountEvents("extra_period") == 1; }, 2));
  const auto& messages = match().TimeOut;
  // Any line from TimeOut will do; the test does not depend on which one was chosen.
  EXPECT_NE(std::find(messages.begin(), messages.end(), match().TextStatus->text), messages.end());
  EXPECT_FLOAT_EQ(match().timeLeft, match().timeOut);

  // The extra period starts like a round reset: a 2 s pause, the fade, then the clock again.
  Seconds(1.9f);
  EXPECT_FALSE(match().isPlaying);
  EXPECT_EQ(match().FadeCover->color.a, 0);
  // The first reset belongs to starting the match, so the extra period's own reset is the second.
  ASSERT_TRUE(RunUntil([&] { return CountEvents("reset_game_play") >= 2; }, 3));
  EXPECT_GT(match().FadeCover->color.a, 0.9f);  // the actors moved back behind a black screen
  ASSERT_TRUE(RunUntil([&] { return match().isPlaying; }, 3));
  EXPECT_LT(match().FadeCover->color.a, 0.05f);

  SkipToLastSeconds(0.05f);
  ASSERT_TRUE(RunUntil([&] { return CountEvents("extra_period") == 2; }, 2)) << "a second tie plays on";
  ASSERT_TRUE(RunUntil([&] { return match().isPlaying; }, 6));
  // Breaks the tie, so the next end of time finishes the match and the count of extra periods
  // stays at 2.
  match().CpuPoints = 3;
  SkipToLastSeconds(0.05f);
  ASSERT_TRUE(RunUntil([&] { return match().isEndGame; }, 2));
  EXPECT_EQ(CountEvents("extra_period"), 2);
}

TEST_F(MatchFlowTest, DevelopmentKeysDoNothingWithoutTheDevFlag) {
  // Loading the scene opens the Loading screen, so these events count how often it was loaded; the
  // game's own start accounts for the first.
  const auto loadings = [&] {
    return std::count_if(events.begin(), events.end(),
                         [](const auto& e) { return e["event"] == "screen_open" && e["screen"] == "Loading"; });
  };
  StartPlaying();
  Press(engine::KeyCode::Q);
  Press(engine::KeyCode::W);
  Frames(2);
  EXPECT_EQ(loadings(), 1) << "the scene was reloaded";
  EXPECT_TRUE(match().isPlaying);
  EXPECT_EQ(CountEvents("reset_game_play"), 1) << "the round was reset";

  host->input().SetDevShortcuts(true);
  Press(engine::KeyCode::W);
  Frames(2);
  EXPECT_EQ(loadings(), 2) << "W with the dev flag reloads the scene";
}

TEST_F(MatchFlowTest, KeyQResetsTheRoundWithoutAScore) {
  host->input().SetDevShortcuts(true);
  StartPlaying();
  match().Player->transform().SetPosition({1, 0});
  Press(engine::KeyCode::Q);
  // The key stops play at once, while the reset itself follows later and has to be waited for.
  EXPECT_FALSE(match().isPlaying);
  ASSERT_TRUE(RunUntil([&] { return CountEvents("reset_game_play") == 2; }, 4));
  EXPECT_NEAR(match().Player->transform().Position().x, match().PosInitPlayer.x, 1e-4f);
  ASSERT_TRUE(RunUntil([&] { return match().isPlaying; }, 3));
  EXPECT_EQ(match().PlayerPoints + match().CpuPoints, 0);
}

TEST_F(MatchFlowTest, PauseHoldsTheCountdownAndItsCuesWhereTheyAre) {
  StartQuickMatch();
  Seconds(1);
  manager().OpenSingle(ScreenId::Pause);
  const float left = match().startWaitSeconds;
  // Five seconds would outlast the rest of the first wait, which takes at most 1.2 s once the
  // match goes on, so a countdown running behind the card would show.
  Seconds(5);
  EXPECT_FLOAT_EQ(match().startWaitSeconds, left);
  EXPECT_EQ(match().TextStatus->text, "") << "no cue behind the pause card";
  EXPECT_EQ(CountEvents("status_text"), 0);
  EXPECT_FALSE(match().isPlaying);
  manager().CloseSingle(ScreenId::Pause);
  manager().StartGame();
  Seconds(1.2f);  // the rest of the first wait: READY comes as it would have
  EXPECT_EQ(match().TextStatus->text, match().CountdownMessages[0]);
  ASSERT_TRUE(RunUntil([&] { return match().isPlaying; }, 8));
  EXPECT_EQ(CountEvents("status_text"), 2) << "READY and JUMP BALL, once each";
}

TEST_F(MatchFlowTest, SelectAiWithOneIndexAlwaysCreatesThatLevel) {
  Frames(1);
  // A list with one entry leaves nothing to chance: five picks must give level 8 five times.
  for (int i = 0; i < 5; ++i) match().PickCpuLevel(std::vector<int>{8});
  Frames(1);
  int picks = 0;
  for (const auto& e : events)
    if (e["event"] == "select_ai") {
      EXPECT_EQ(e["index"], 8);
      ++picks;
    }
  EXPECT_EQ(picks, 5);
  EXPECT_EQ(scene().FindObjectsWithTag("AI").size(), 1u) << "each pick replaces the previous CPU";
}

TEST_F(MatchFlowTest, PlayAgainKeepsTheCpuAndStartsFromNil) {
  StartPlaying();
  // Kept as a pointer, so the check below shows that the same object plays on and not a new CPU of
  // equal level.
  Character* cpu = match().AI;
  match().PlayerPoints = 4;
  match().CpuPoints = 2;
  match().PlayAgain();
  EXPECT_EQ(match().AI, cpu);
  EXPECT_EQ(match().PlayerPoints + match().CpuPoints, 0);
  // A replay goes through the waiting stage again before play is released.
  EXPECT_TRUE(match().isWaitingStart);
  EXPECT_FALSE(manager().isGameOver);
  ASSERT_TRUE(RunUntil([&] { return match().isPlaying; }, 6));
}

}  // namespace
}  // namespace hoopduel::testing
