// The screens around a match, played through the real scene: the versus screen's tap gate and the opponent's
// looks, pause and quit, and the result screen settling coins and missions for every kind of ending.
#include <algorithm>

#include "actors/character.hpp"
#include "engine/ui/widget_path.hpp"
#include "progression/profile_data.hpp"
#include "progression/mission_controller.hpp"
#include "progression/shop_controller.hpp"
#include "progression/tournament_controller.hpp"
#include "scenario/game_fixture.hpp"
#include "shell/match_screens.hpp"
#include "shell/result_screen.hpp"
#include "shell/vs_screen.hpp"

namespace hoopduel::testing {
namespace {

// Walks through the screens before, during and after a match by clicking widget paths, and checks
// what each step leaves behind: the screens shown, the coins in the profile, and the bracket calls
// and missions traced as events. The event log grows through the whole test, so a test interested
// in one step notes the log's size first and reads only from there. Endings are not played out:
// EndMatch forces a chosen score, and the result screen then settles it.
class MatchScreensTest : public GameFixture {
 protected:
  int Coins() const { return Controller<ProfileData>().GetCoin(); }
  // The bracket calls traced since `from` events, oldest first.
  std::vector<std::string> BracketCalls(std::size_t from) const {
    std::vector<std::string> calls;
    for (std::size_t k = from; k < events.size(); ++k)
      if (events[k]["event"] == "tournament") calls.push_back(events[k]["call"]);
    return calls;
  }
  // The mission ids reported since the last MarkMissions, in order.
  void MarkMissions() { missionsFrom = events.size(); }
  // Repeats are kept, so a mission reported twice appears twice, as in {0, 3, 0}; a comparison
  // checks order and number as well as the ids.
  std::vector<int> Missions() const {
    std::vector<int> ids;
    for (std::size_t k = missionsFrom; k < events.size(); ++k)
      if (events[k]["event"] == "mission") ids.push_back(events[k]["id"].get<int>());
    return ids;
  }
  // Until the first MarkMissions this is 0, which reads the log from its beginning.
  std::size_t missionsFrom = 0;
};

TEST_F(MatchScreensTest, HomeToVersusWhichIgnoresTapsForThreeSecondsThenStartsTheMatch) {
  ReachHome();
  Click("Home/Play");
  ASSERT_TRUE(Shown(ScreenId::Vs));
  EXPECT_TRUE(manager().isQuickMatch);
  EXPECT_EQ(Screen<VsScreen>().TextHeader->text, "QUICK MATCH");
  // 2.5 s lies inside the three-second gate; the 0.7 s added below make 3.2 s, just past it.
  Seconds(2.5f);
  Tap({640, 400});
  EXPECT_TRUE(Shown(ScreenId::Vs)) << "a tap inside the first three seconds started the match";
  EXPECT_FALSE(Screen<VsScreen>().TapToStart->ActiveSelf());
  Seconds(0.7f);
  EXPECT_TRUE(Screen<VsScreen>().TapToStart->ActiveSelf());
  Tap({640, 400});
  EXPECT_TRUE(Shown(ScreenId::Play));
  EXPECT_FALSE(Shown(ScreenId::Vs));
  EXPECT_EQ(CountEvents("opponent"), 1);
  EXPECT_EQ(CountEvents("dress"), 1);      // the player, then
  EXPECT_EQ(CountEvents("dress_cpu"), 1);  // the opponent in the looks drawn for him
}

TEST_F(MatchScreensTest, TheMenuPressKeyStartsTheMatchOnceTheWaitIsOver) {
  ReachHome();
  Click("Home/Play");
  ASSERT_TRUE(Shown(ScreenId::Vs));
  Seconds(2.5f);
  // The key is held to the same gate as a tap: refused at 2.5 s, accepted at 3.2 s.
  Press(engine::KeyCode::Enter);
  EXPECT_TRUE(Shown(ScreenId::Vs)) << "a key inside the first three seconds started the match";
  Seconds(0.7f);
  Press(engine::KeyCode::Enter);
  EXPECT_TRUE(Shown(ScreenId::Play));
}

TEST_F(MatchScreensTest, HeadingsAndCoinCountsLeaveTheirNeighboursClear) {
  ReachHome();
  Click("Home/Shop");
  // Compared with an empty list instead of tested for emptiness, so a failure prints the entries
  // that were found.
  EXPECT_EQ(Covering({"Shop/Title"}, {"TrasUIGenrate/Coins", "Shop/Card", "Shop/TabHeadSelect", "Shop/ListHead"}),
            std::vector<std::string>{});
  Click("Shop/Back");
  Click("Home/Tournament");
  std::vector<std::string> places;
  for (const char* key : {"V_1", "V_1_0", "V_1_3", "V_1_4", "V_2_0", "V_2_1", "V_3", "B_V_1_0", "B_V_1_1", "B_V_1_2",
                          "B_V_1_3", "B_V_2_0", "B_V_2_1", "B_V_3"})
    places.push_back(std::string("Tourment/Board/") + key);
  EXPECT_EQ(Covering({"Tourment/Title"}, {"Tourment/TextRound"}), std::vector<std::string>{});
  // A button needs a finger's breadth of room from the places beside it.
  EXPECT_EQ(Covering({"Tourment/Back", "Tourment/Play"}, places, 12), std::vector<std::string>{});
  Click("Tourment/Back");
  Click("Home/Play");
  // Past the three-second gate, before which the prompt clicked below is inactive.
  Seconds(3.5f);
  EXPECT_EQ(Covering({"Vs/Header"}, {"Vs/NameP1", "Vs/NameP2", "Vs/VsBadge"}), std::vector<std::string>{});
  Click("Vs/TapToStart");
  EndMatch(0, 3);
  ASSERT_TRUE(Shown(ScreenId::ResultScreen));
  EXPECT_EQ(Covering({"ResultWindown/Coins"}, {"ResultWindown/Card"}), std::vector<std::string>{});
}

TEST_F(MatchScreensTest, ADrawnOpponentNeverWearsAnItemAsItsMainHandOrLeg) {
  ReachHome();
  auto& vs = Screen<VsScreen>();
  vs.gameObject().SetActive(true);  // the catalogue counts are read when it first wakes
  // The look is drawn at random, so a single draw would prove little; many draws make a rare bad
  // combination likely to turn up.
  for (int draw = 0; draw < 300; ++draw) {
    vs.DrawOpponentLook();
    // The five places are head, hand, hand item, leg and leg item, and -1 in an item's place means
    // none is worn.
    const auto& s = Controller<ProfileData>().OpponentLook;
    const ShopController& shop = Controller<ShopController>();
    ASSERT_NE(shop.GetTypeHandByID(s[1]), ItemKind::Item);
    ASSERT_NE(shop.GetTypeLegByID(s[3]), ItemKind::Item);
    // The test for -1 comes first, so the catalogue is not asked about an id that stands for no
    // item.
    ASSERT_TRUE(s[2] == -1 || shop.GetTypeHandByID(s[2]) == ItemKind::Item);
    ASSERT_TRUE(s[4] == -1 || shop.GetTypeLegByID(s[4]) == ItemKind::Item);
  }
}

TEST_F(MatchScreensTest, ATournamentLookWithALegItemAsItsLegWearsTheFirstLeg) {
  ReachHome();
  const int legItem = 3;  // the catalogue's first leg item
  // Guards the premise: if the catalogue's order changes, the test stops here and does not go on
  // with a look that needs no correction.
  ASSERT_EQ(Controller<ShopController>().GetTypeLegByID(legItem), ItemKind::Item);
  const int look[] = {1, 2, 3, legItem, 4};
  ProfileData& data = Controller<ProfileData>();
  data.SetOpponentLook(look);
  // With the quick match flag off, the versus screen works from the look set above.
  manager().isQuickMatch = false;
  manager().OpenScreen(ScreenId::Vs);
  // Head, hand and hand item keep 1, 2 and 3. The leg item in the leg's place gives way to leg 0,
  // and the item 4 beside it is dropped to -1.
  EXPECT_EQ(data.OpponentLook, (std::array<int, 5>{1, 2, 3, 0, -1}));
}

// One row of the table below: the kind of match and the score go in, and the remaining fields are
// what the result screen must leave behind.
struct Ending {
  const char* name;
  bool quickMatch;
  bool finalMatch;
  int player, cpu;
  // Checked twice, as the change in the profile's coins and as the number on the screen.
  int coins;
  // Separate from the coins, because a loss shows the row with 0 and a disabled button, while a
  // bracket win hides the button.
  bool rewardShown;  // the coin row and the doubling video
  std::vector<int> missions;
  std::vector<std::string> bracket;
};

TEST_F(MatchScreensTest, TheResultScreenSettlesEveryKindOfEnding) {
  // The rows differ by one condition where they can: 5-0 reports mission 3 and 5-2 does not, both
  // losses report 7, and the last id is 0 after a quick match and 1 after a tournament match.
  // Winning the final adds 2 and resets the bracket, where an ordinary bracket win calls
  // SetMatchPlayer and LoadTour.
  const Ending endings[] = {
      {"quick win to nil", true, false, 5, 0, 100, true, {0, 3, 0}, {}},
      {"quick win", true, false, 5, 2, 100, true, {0, 0}, {}},
      {"quick loss", true, false, 2, 5, 0, true, {0, 7, 0}, {}},
      {"bracket win", false, false, 5, 2, 0, false, {0, 1}, {"SetMatchPlayer", "LoadTour"}},
      {"final won", false, true, 4, 3, 500, true, {0, 2, 1}, {"ResetTour"}},
      {"bracket loss", false, false, 1, 3, 0, true, {0, 7, 1}, {}},
      {"two-digit scores", true, false, 12, 10, 100, true, {0, 0}, {}},
  };
  ReachHome();
  // The rows run one after another in the same game, sharing profile, bracket and event log, so
  // coins and events are measured as differences from just before the ending.
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    StartQuickMatch();
    // Every row starts as a quick match and gets its real kind here. This has to come before
    // EndMatch, because the settling depends on it.
    manager().isQuickMatch = e.quickMatch;
    // The final is next when no pair of the round is left to decide.
    if (e.finalMatch) Controller<TournamentController>().Pairings.clear();
    // Checked in every row because the final's row empties the pairs, and the bracket loss after
    // it needs them filled again.
    ASSERT_EQ(Controller<TournamentController>().isFinalMatchTour(), e.finalMatch);
    const std::size_t mark = events.size();
    MarkMissions();
    const int before = Coins();
    EndMatch(e.player, e.cpu);
    auto& result = Screen<ResultScreen>();
    EXPECT_EQ(Coins() - before, e.coins);
    EXPECT_EQ(result.RewardText->text, std::to_string(e.coins));
    EXPECT_EQ(Missions(), e.missions);
    EXPECT_EQ(BracketCalls(mark), e.bracket);
    EXPECT_EQ(result.ScoreText->text, std::to_string(e.player) + "-" + std::to_string(e.cpu));
    // Whether the button can be pressed and whether it is visible are two rules: after a quick
    // loss it is visible but disabled.
    EXPECT_EQ(result.X2_Coins->Interactable(), e.coins > 0);
    EXPECT_EQ(result.X2_Coins->gameObject().ActiveSelf(), e.rewardShown);
    EXPECT_EQ(result.Win->gameObject().ActiveSelf(), e.player > e.cpu);
    EXPECT_EQ(result.Lose->gameObject().ActiveSelf(), e.player < e.cpu);
    EXPECT_TRUE(manager().isGameOver);
    EXPECT_EQ(Shown(ScreenId::TournamentWin), e.finalMatch);
    // The row after the final expects TournamentWin to be closed, so each ending is left by way of
    // home.
    manager().OpenScreen(ScreenId::Home);
  }
}

TEST_F(MatchScreensTest, TheDoubleButtonPaysOnceMoreOnlyForAWatchedVideo) {
  ReachHome();
  StartQuickMatch();
  EndMatch(5, 1);
  // Taken after the win was paid, so only the doubling can change the amount from here.
  const int afterWin = Coins();
  // The video now counts as not watched: nothing is paid, and the button stays usable for another
  // try.
  ads.AnswerAtOnce(false);
  Click("ResultWindown/Card/X2_Coins");
  EXPECT_EQ(Coins(), afterWin);
  EXPECT_TRUE(Screen<ResultScreen>().X2_Coins->Interactable());
  ads.AnswerAtOnce(true);
  // Marked after the refused attempt, so the list below holds only what the paid click reports.
  MarkMissions();
  Click("ResultWindown/Card/X2_Coins");
  EXPECT_EQ(Coins(), afterWin + 100);
  // 100 for the win and 100 for the video.
  EXPECT_EQ(Screen<ResultScreen>().RewardText->text, "200") << "the row shows what was paid";
  EXPECT_EQ(Missions(), std::vector<int>{8});
  EXPECT_FALSE(Screen<ResultScreen>().X2_Coins->Interactable());
  Click("ResultWindown/Card/X2_Coins");
  EXPECT_EQ(Coins(), afterWin + 100) << "a greyed button paid again";
}

TEST_F(MatchScreensTest, NothingWonMeansNoVideoJustASay) {
  ReachHome();
  StartQuickMatch();
  EndMatch(0, 2);
  const int requests = ads.RewardedRequests();
  // Called directly, because the button is disabled when no coins were won and a click would not
  // get this far.
  Screen<ResultScreen>().X2_Reward_Ads();
  EXPECT_EQ(ads.RewardedRequests(), requests);
  const auto said = std::count_if(events.begin(), events.end(), [](const auto& e) {
    return e["event"] == "status" && e["text"] == "No Reward For You";
  });
  EXPECT_EQ(said, 1);
}

TEST_F(MatchScreensTest, PauseStopsTheClockAndTheBallAndResumeLetsThemGo) {
  ReachHome();
  StartPlaying();
  Seconds(1);
  Click("Play/Pause");
  ASSERT_TRUE(Shown(ScreenId::Pause));
  EXPECT_TRUE(Shown(ScreenId::Play)) << "the court stays under the pause overlay";
  const float clock = match().timeLeft;
  const engine::Vector2 ball = match().Ball->transform().Position();
  Seconds(2);
  // Exact equality with no tolerance: a paused clock must not lose even one frame's time.
  EXPECT_EQ(match().timeLeft, clock);
  EXPECT_EQ(match().Ball->transform().Position(), ball);
  Click("Pause/Card/Resume");
  EXPECT_FALSE(Shown(ScreenId::Pause));
  Seconds(1);
  EXPECT_LT(match().timeLeft, clock);
}

TEST_F(MatchScreensTest, PauseSwitchesMusicAndSoundAndTheyStaySwitched) {
  ReachHome();
  StartPlaying();
  Click("Play/Pause");
  // The button is named after the current state, so clicking MusicOn switches the music off, and
  // MusicOff takes its place.
  Click("Pause/Card/MusicOn");
  EXPECT_EQ(store.GetInt("Music"), 0);
  EXPECT_TRUE(engine::WidgetCentre(scene(), "Pause/Card/MusicOff"));
  EXPECT_FALSE(engine::WidgetCentre(scene(), "Pause/Card/MusicOn"));
  Click("Pause/Card/SoundOn");
  EXPECT_EQ(store.GetInt("Sound"), 0);
  Click("Pause/Card/SoundOff");
  // The second click brings the stored value back to 1, so the switch works in both directions.
  EXPECT_EQ(store.GetInt("Sound"), 1);
}

TEST_F(MatchScreensTest, QuittingAQuickMatchGoesHomeWithAnAdvertOnTheWay) {
  ReachHome();
  StartPlaying();
  const int adverts = ads.FullScreens();
  Click("Play/Pause");
  Click("Pause/Card/Quit");
  EXPECT_TRUE(Shown(ScreenId::Home));
  EXPECT_FALSE(Shown(ScreenId::Play));
  EXPECT_FALSE(Shown(ScreenId::Pause));
  EXPECT_EQ(ads.FullScreens(), adverts + 1);
  // Leaving from the pause must not leave time stopped or slowed for the menus.
  EXPECT_EQ(scene().time().timeScale, 1);
}

TEST_F(MatchScreensTest, QuittingATournamentMatchAsksFirstThenResetsTheBracketAndGoesHome) {
  ReachHome();
  StartPlaying();
  // Changed only after the match has started; quitting looks at the flag when the button is
  // pressed, and now asks first.
  manager().isQuickMatch = false;
  Click("Play/Pause");
  Click("Pause/Card/Quit");
  ASSERT_TRUE(Shown(ScreenId::QuitGame));
  Click("QuitGame/Card/Cancel");
  EXPECT_FALSE(Shown(ScreenId::QuitGame));
  // Cancelling also ends the pause, so the match runs on and has to be paused again below.
  EXPECT_FALSE(manager().isGamePause);

  Click("Play/Pause");
  Click("Pause/Card/Quit");
  Click("QuitGame/Card/Confirm");
  EXPECT_FALSE(Shown(ScreenId::Home)) << "home opens 0.2 s after the confirmation";
  Seconds(0.3f);
  EXPECT_TRUE(Shown(ScreenId::Home));
  // Reads the log from its start, which also shows that the cancelled attempt made no bracket
  // call.
  EXPECT_EQ(BracketCalls(0), std::vector<std::string>{"ResetTour"});
}

TEST_F(MatchScreensTest, NextMatchDrawsANewOpponentAndReturnsToTheVersusScreen) {
  ReachHome();
  StartQuickMatch();
  EndMatch(3, 1);
  // The match just played already selected a CPU, so only the increase counts.
  const int selected = CountEvents("select_ai");
  Click("ResultWindown/Card/Next");
  EXPECT_TRUE(Shown(ScreenId::Vs));
  EXPECT_FALSE(Shown(ScreenId::ResultScreen));
  EXPECT_EQ(CountEvents("select_ai"), selected + 1);
}

TEST_F(MatchScreensTest, NextAfterATournamentLossSaysANewBracketBegins) {
  ReachHome();
  StartQuickMatch();
  manager().isQuickMatch = false;
  EndMatch(1, 3);
  // Taken after the loss was settled, so the reset found below comes from pressing Next.
  const std::size_t mark = events.size();
  Click("ResultWindown/Card/Next");
  EXPECT_TRUE(Shown(ScreenId::Tournament));
  EXPECT_EQ(BracketCalls(mark), std::vector<std::string>{"ResetTour"});
  // Counts from the mark on, leaving out earlier messages. The cast is there because iterator
  // arithmetic takes a signed offset.
  const auto said = std::count_if(events.begin() + static_cast<std::ptrdiff_t>(mark), events.end(),
                                  [](const auto& e) { return e["event"] == "status"; });
  EXPECT_EQ(said, 1) << "the new bracket is announced";
}

TEST_F(MatchScreensTest, TheLoadingBarWaitsForTheLoadingWork) {
  auto& loading = Screen<LoadingScreen>();
  // Work shrinks as loading proceeds, so its first size has to be kept to tell how much is done.
  const std::size_t steps = loading.Work.size();
  // Also keeps the division below away from zero.
  ASSERT_GT(steps, 3u);
  while (!Shown(ScreenId::Home)) {
    Frames(1);
    // With 10 steps at first and 7 left, 1 - 7/10 = 0.3 is done, and the bar may be filled to 0.3
    // at most. The small margin used below allows for float rounding.
    const float done = 1 - static_cast<float>(loading.Work.size()) / static_cast<float>(steps);
    ASSERT_LE(loading.LoadingBar->fillAmount, done + 1e-4f) << "the bar ran ahead of the loading";
  }
  EXPECT_TRUE(loading.Work.empty());
  // The head's picture must be in the catalogue by the time home is shown.
  EXPECT_NE(Controller<ProfileData>().Catalogue.Texture("head_base.svg"), engine::kNoTexture);
}

}  // namespace
}  // namespace hoopduel::testing
