// The home screen in the real scene: the way to every other screen, the dressed home fighter, the daily reward
// through the free-reward pop-up (once a day, the month-end wait, a clock moved back, the video form) and the
// order in which the highlights sweep.
#include <optional>

#include "progression/character_preview.hpp"
#include "engine/ui/widget_path.hpp"
#include "progression/profile_data.hpp"
#include "scenario/game_fixture.hpp"
#include "shell/home_screen.hpp"
#include "shell/settings_panel.hpp"

namespace hoopduel::testing {
namespace {

class HomeScreenTest : public GameFixture {
 protected:
  HomeScreen& home() {
    for (GameScreen* screen : manager().Screens)
      if (auto* found = dynamic_cast<HomeScreen*>(screen)) return *found;
    throw std::logic_error("no home screen");
  }
  // Opens home on this day, as the game does after any other screen.
  void HomeOn(engine::CalendarDate day) {
    scene().clock().Pin(day);
    if (!loaded) ReachHome();
    loaded = true;
    manager().OpenScreen(ScreenId::Home);
    Frames(1);
  }
  void Click(const std::string& path) {
    std::string error;
    const auto centre = engine::WidgetCentre(scene(), path, &error);
    ASSERT_TRUE(centre) << error;
    Tap(*centre);
  }
  bool loaded = false;  // the loading screen has opened home once
  bool RewardShown() { return home().DailyRewardButton->ActiveSelf(); }
  int Coins() const { return Controller<ProfileData>().GetCoin(); }
  // Claims from the home screen and collects: 1000 coins in all.
  void ClaimAndCollect() {
    Click("Home/RewardDay/Claim");
    ASSERT_TRUE(Shown(ScreenId::FreeReward));
    Click("FreeReward/Card/Collect");
  }
};

TEST_F(HomeScreenTest, HomeLeadsToEveryScreen) {
  const std::pair<const char*, ScreenId> ways[] = {
      {"Home/Play", ScreenId::Vs},
      {"Home/Tournament", ScreenId::Tournament},
      {"Home/Shop", ScreenId::Shop},
      {"Home/Missions", ScreenId::Mission},
      {"Home/Spin", ScreenId::LuckySpinScreen},
      {"Home/RewardDay/Claim", ScreenId::FreeReward},
  };
  for (const auto& [button, screen] : ways) {
    SCOPED_TRACE(button);
    HomeOn({10, 6, 2027});
    Seconds(2);  // the cover the versus screen leaves fades and lets taps through
    Click(button);
    EXPECT_TRUE(Shown(screen));
  }
  HomeOn({10, 6, 2027});
  Click("TransSetting/Setting");
  Seconds(0.4f);
  Click("TransSetting/Panel/MoreSettings");
  EXPECT_TRUE(scene().Service<SettingsPanel>()->IsOpen());
}

// The coin count in the corner and the settings column down the right edge, slid out, leave the title and every
// home button clear.
TEST_F(HomeScreenTest, TheCornerPiecesCoverNothingOnTheHomeScreen) {
  HomeOn({10, 6, 2027});
  Click("TransSetting/Setting");
  Seconds(0.5f);
  EXPECT_EQ(Covering({"TrasUIGenrate/Coins", "TransSetting/Setting", "TransSetting/Panel/SoundOn",
                      "TransSetting/Panel/SoundOff", "TransSetting/Panel/MusicOn", "TransSetting/Panel/MusicOff",
                      "TransSetting/Panel/MoreSettings"},
                     {"Home/Title", "Home/Tagline", "Home/Play", "Home/Tournament", "Home/Shop", "Home/Missions",
                      "Home/Spin", "Home/RewardDay"}),
            std::vector<std::string>{});
}

TEST_F(HomeScreenTest, TheHomeFighterWearsTheEquippedPieces) {
  Controller<ProfileData>().SetHead(2);
  HomeOn({10, 6, 2027});
  ASSERT_NE(home().HomeCharacter, nullptr);
  EXPECT_EQ(home().HomeCharacter->HeadSprite, Controller<ProfileData>().GetHead());
  EXPECT_TRUE(manager().DemoCharacter->ActiveSelf());
}

TEST_F(HomeScreenTest, TheDailyRewardIsDueOnAFirstRunPaysOnOpenAndCollectAndThenWaitsADay) {
  HomeOn({17, 12, 2026});
  EXPECT_TRUE(RewardShown());
  const int before = Coins();
  Click("Home/RewardDay/Claim");
  EXPECT_EQ(Coins() - before, 500) << "opening the pop-up pays at once";
  EXPECT_FALSE(RewardShown());
  EXPECT_FALSE(manager().DemoCharacter->ActiveSelf()) << "the fighter stood over the pop-up";
  Click("FreeReward/Card/Collect");
  EXPECT_EQ(Coins() - before, 1000);
  EXPECT_FALSE(Shown(ScreenId::FreeReward));
  EXPECT_TRUE(manager().DemoCharacter->ActiveSelf());
  home().ClaimDailyReward();
  EXPECT_EQ(Coins() - before, 1000) << "a second claim the same day paid";
  HomeOn({17, 12, 2026});
  EXPECT_FALSE(RewardShown());
  HomeOn({18, 12, 2026});
  EXPECT_TRUE(RewardShown());
}

TEST_F(HomeScreenTest, TheRewardDateKeepsItsMonthEndWaitAndAClockMovedBackHidesIt) {
  struct Case {
    const char* name;
    engine::CalendarDate claimed, later;
    bool due;
  } cases[] = {
      {"31 January, then 1 February", {31, 1, 2027}, {1, 2, 2027}, false},
      {"31 January, then 2 February", {31, 1, 2027}, {2, 2, 2027}, true},
      {"31 December, then 1 January", {31, 12, 2026}, {1, 1, 2027}, true},
      {"clock moved back", {20, 3, 2027}, {12, 3, 2027}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.DeleteKey("Key_reward_Day");
    HomeOn(c.claimed);
    ASSERT_TRUE(RewardShown());
    ClaimAndCollect();
    HomeOn(c.later);
    EXPECT_EQ(RewardShown(), c.due);
  }
}

TEST_F(HomeScreenTest, TheVideoFormPaysOnlyAfterAWatchedVideoAndNeverTwice) {
  ads.AnswerAtOnce(std::nullopt);
  HomeOn({5, 5, 2027});
  const int before = Coins();
  Click("Home/RewardDay/Video");
  ASSERT_TRUE(ads.FinishVideo(false));
  EXPECT_EQ(Coins(), before);
  EXPECT_TRUE(RewardShown());
  Click("Home/RewardDay/Video");
  Click("Home/RewardDay/Claim");  // taken the plain way while the video plays
  ASSERT_TRUE(ads.FinishVideo(true));
  EXPECT_EQ(Coins() - before, 500) << "the video paid a reward already taken";
}

TEST_F(HomeScreenTest, TheRowOfHighlightsSweepsEachButtonInTurnInTwoSeconds) {
  HomeOn({5, 5, 2027});
  HomeScreen& screen = home();
  const std::size_t count = screen.Shiny.size();
  ASSERT_GE(count, 3u);
  std::vector<int> order{screen.i};
  std::vector<int> framesPerPass;
  int frames = 0;
  while (order.size() < count + 2 && frames < 60 * 20) {
    Frames(1);
    ++frames;
    if (screen.i == order.back()) continue;
    order.push_back(screen.i);
    framesPerPass.push_back(frames);
    frames = 0;
  }
  ASSERT_EQ(order.size(), count + 2);
  for (std::size_t k = 1; k < order.size(); ++k)
    EXPECT_EQ(order[k], static_cast<int>((order[k - 1] + 1) % count)) << "highlight " << k;
  for (std::size_t k = 1; k < framesPerPass.size(); ++k) EXPECT_NEAR(framesPerPass[k], 120, 2) << "pass " << k;
  const float single = screen.SingleShiny->sweep;
  Seconds(1.25f);
  EXPECT_NEAR(std::abs(screen.SingleShiny->sweep - single), 1.0f, 0.05f) << "the single highlight keeps its pace";
}

}  // namespace
}  // namespace hoopduel::testing
