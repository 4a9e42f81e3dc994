// Screen switching, the background cover, the settings panel, pop-ups and rewarded videos, in the real scene.
#include <algorithm>

#include "engine/core/game_object.hpp"
#include "scenario/game_fixture.hpp"
#include "shell/status_popup.hpp"

namespace hoopduel::testing {
namespace {

// Finds a screen by its type and lists the screens shown now. Shown() here hides the fixture's
// Shown(ScreenId), so tests compare whole lists, which also catches a screen left open by mistake.
class GameManagerTest : public GameFixture {
 protected:
  // The type must be in the manager's list, since the search result is dereferenced unchecked.
  GameScreen& ScreenOf(ScreenId type) {
    auto& list = manager().Screens;
    return **std::find_if(list.begin(), list.end(), [type](const GameScreen* s) { return s->typeScreen == type; });
  }
  // Screens come in the order of the manager's list, not the order they were opened in.
  std::vector<ScreenId> Shown() {
    std::vector<ScreenId> shown;
    for (const GameScreen* s : manager().Screens)
      if (s->IsShown()) shown.push_back(s->typeScreen);
    return shown;
  }
};

TEST_F(GameManagerTest, TheListHoldsEveryScreenWithTheTournamentFourth) {
  EXPECT_EQ(manager().Screens.size(), 15u);
  EXPECT_EQ(manager().Screens[3]->typeScreen, ScreenId::Tournament);
}

TEST_F(GameManagerTest, StartOpensTheLoadingScreenAloneEvenOverScreensLeftShown) {
  // Activated behind the manager's back before the first frame, so the manager's start has a stray
  // screen to close.
  ScreenOf(ScreenId::Shop).gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(Shown(), std::vector<ScreenId>{ScreenId::Loading});
  EXPECT_TRUE(manager().isGamePause && manager().isGameOver);
  ASSERT_TRUE(RunUntil([&] { return Shown() == std::vector<ScreenId>{ScreenId::Home}; }, 5));
}

TEST_F(GameManagerTest, OverlaysLeaveTheScreenBelowAloneAndAnExclusiveSwitchClosesBoth) {
  StartPlaying();
  // Counted once play has begun, so the checks below measure only what the overlay and the switch
  // add.
  const int banners = ads.BannerRequests();
  manager().OpenSingle(ScreenId::Pause);
  EXPECT_EQ(Shown(), (std::vector<ScreenId>{ScreenId::Play, ScreenId::Pause}));
  EXPECT_EQ(ads.BannerRequests(), banners) << "the in-game screen was closed under the overlay";
  EXPECT_TRUE(manager().isGamePause);

  // Freezes time as a paused game would, so that the reset to 1 below can be seen.
  scene().time().timeScale = 0;
  manager().OpenScreen(ScreenId::Home);
  EXPECT_EQ(Shown(), std::vector<ScreenId>{ScreenId::Home});
  EXPECT_EQ(scene().time().timeScale, 1) << "closing the pause screen resets the time scale";
  EXPECT_EQ(ads.BannerRequests(), banners + 1) << "leaving the shown in-game screen brings the banner back";

  manager().OpenScreen(static_cast<ScreenId>(9));  // no screen carries 9
  EXPECT_TRUE(Shown().empty());
  // An exclusive switch to an unknown type still closes what was shown; an overlay of that type
  // adds nothing.
  manager().OpenSingle(static_cast<ScreenId>(9));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(GameManagerTest, BackgroundCoverStaysOpaqueForTheDelayThenFadesInASecond) {
  Frames(1);
  // A delay of 0.7 s plus a fade of 1 s ends at 1.7 s. The checks fall at 0.65 s, still opaque;
  // 1.25 s, partly faded; and 1.75 s, gone and no longer blocking taps.
  manager().FadeInBackgroundCover(0.7f);
  Seconds(0.65f);
  EXPECT_EQ(manager().BackgroundCover->color.a, 1);
  EXPECT_TRUE(manager().BackgroundCover->raycastTarget);
  Seconds(0.6f);
  EXPECT_GT(manager().BackgroundCover->color.a, 0);
  EXPECT_LT(manager().BackgroundCover->color.a, 1);
  Seconds(0.5f);  // about 1.75 s after the call
  EXPECT_EQ(manager().BackgroundCover->color.a, 0);
  EXPECT_FALSE(manager().BackgroundCover->raycastTarget);
  EXPECT_FALSE(manager().coverFading);
}

TEST_F(GameManagerTest, SettingsPanelTogglesBackToWhereItWas) {
  Frames(1);
  // The flag and the animator's parameter have to change together on each call.
  manager().ChangeSetting();
  EXPECT_TRUE(manager().open);
  EXPECT_TRUE(manager().Anim_Setting->GetBool("Open"));
  manager().ChangeSetting();
  EXPECT_FALSE(manager().open);
  EXPECT_FALSE(manager().Anim_Setting->GetBool("Open"));
}

TEST_F(GameManagerTest, StatusPopUpsLiveOutTheirTimeEachOnItsOwn) {
  Frames(1);
  manager().ShowStatus("No Reward For You");
  Seconds(1);
  // Shown one second after the first, so their ends differ. The first is alive at 1 s and gone at
  // 1.6 s; the second is alive at 0.6 s and gone at 1.6 s.
  manager().ShowStatus("Second");
  const auto popUps = [&] { return manager().PopUpParent->transform().ChildCount(); };
  EXPECT_EQ(popUps(), 2u);
  auto* first = manager().PopUpParent->transform().GetChild(0)->gameObject().GetComponent<StatusPopup>();
  EXPECT_EQ(first->Message->text, "No Reward For You");
  Seconds(0.6f);
  EXPECT_EQ(popUps(), 1u);
  Seconds(1);
  EXPECT_EQ(popUps(), 0u);
}

TEST_F(GameManagerTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  Frames(1);
  int paid = 0;
  // Keeps both videos waiting, so each can be ended separately.
  ads.AnswerAtOnce(std::nullopt);
  manager().RewardVideo([&] { ++paid; });
  manager().RewardVideo([&] { ++paid; });
  ASSERT_EQ(ads.WaitingVideos(), 2u);
  // Ends one video unwatched, which must drop its callback without touching the other one's.
  ads.FinishVideo(false);
  EXPECT_EQ(paid, 0);
  ads.FinishVideo(true);
  EXPECT_EQ(paid, 1);
}

}  // namespace
}  // namespace hoopduel::testing
