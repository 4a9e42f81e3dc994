// Screen switching, the background cover, the settings panel, pop-ups and rewarded videos, in the real scene.
#include <algorithm>

#include "engine/core/game_object.hpp"
#include "scenario/game_fixture.hpp"
#include "shell/status.hpp"

namespace hoopduel::testing {
namespace {

// Reads the manager's list for two helpers: one picks a screen by type, the other collects the
// types shown. The parameterless Shown() hides the fixture's version that takes a type.
class GameManangerTest : public GameFixture {
 protected:
  Screens& ScreenOf(TypeScreen type) {
    auto& list = manager().Screens;
    // Dereferenced twice, from iterator to pointer to screen, with no check for a miss, so ask
    // only for types in the list.
    return **std::find_if(list.begin(), list.end(), [type](const Screens* s) { return s->typeSceen == type; });
  }
  std::vector<TypeScreen> Shown() {
    std::vector<TypeScreen> shown;
    for (const Screens* s : manager().Screens)
      if (s->IsShown()) shown.push_back(s->typeSceen);
    // Follows list order, so a comparison with {Play, Pause} relies on Play standing before Pause
    // in the list.
    return shown;
  }
};

TEST_F(GameManangerTest, TheListHoldsEveryScreenWithTheTournamentFourth) {
  EXPECT_EQ(manager().Screens.size(), 14u);
  EXPECT_EQ(manager().Screens[3]->typeSceen, TypeScreen::Tourment);
}

TEST_F(GameManangerTest, StartOpensTheLoadingScreenAloneEvenOverScreensLeftShown) {
  // No frame has run yet, so this screen is already active when the manager starts and must be
  // closed by it.
  ScreenOf(TypeScreen::Shop).gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(Shown(), std::vector<TypeScreen>{TypeScreen::Loading});
  EXPECT_TRUE(manager().isGamePause && manager().isGameOver);
  ASSERT_TRUE(RunUntil([&] { return Shown() == std::vector<TypeScreen>{TypeScreen::Home}; }, 5));
}

TEST_F(GameManangerTest, OverlaysLeaveTheScreenBelowAloneAndAnExclusiveSwitchClosesBoth) {
  StartPlaying();
  // A baseline: the overlay must leave this count as it is, and the switch to home must raise it
  // by exactly one.
  const int banners = ads.BannerRequests();
  manager().OpenSingle(TypeScreen::Pause);
  EXPECT_EQ(Shown(), (std::vector<TypeScreen>{TypeScreen::Play, TypeScreen::Pause}));
  EXPECT_EQ(ads.BannerRequests(), banners) << "the in-game screen was closed under the overlay";
  EXPECT_TRUE(manager().isGamePause);

  // Set by hand so that closing the pause screen has something to put back.
  scene().time().timeScale = 0;
  manager().OpenScreen(TypeScreen::Home);
  EXPECT_EQ(Shown(), std::vector<TypeScreen>{TypeScreen::Home});
  EXPECT_EQ(scene().time().timeScale, 1) << "closing the pause screen resets the time scale";
  EXPECT_EQ(ads.BannerRequests(), banners + 1) << "leaving the shown in-game screen brings the banner back";

  manager().OpenScreen(static_cast<TypeScreen>(9));  // no screen carries 9
  EXPECT_TRUE(Shown().empty());
  // Nothing is shown by now, and an overlay without a matching screen must keep it so.
  manager().OpenSingle(static_cast<TypeScreen>(9));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(GameManangerTest, BackgroundCoverStaysOpaqueForTheDelayThenFadesInASecond) {
  Frames(1);
  manager().LoadPopUpBG(0.7f);
  // 39 frames, just short of the 0.7 s delay, so no fading may have begun.
  Seconds(0.65f);
  EXPECT_EQ(manager().BG->color.a, 1);
  EXPECT_TRUE(manager().BG->raycastTarget);
  // Now 1.25 s after the call, about 0.55 s into the fade, hence strictly between opaque and
  // clear.
  Seconds(0.6f);
  EXPECT_GT(manager().BG->color.a, 0);
  EXPECT_LT(manager().BG->color.a, 1);
  Seconds(0.5f);  // about 1.75 s after the call
  EXPECT_EQ(manager().BG->color.a, 0);
  // A cover that is clear but still a raycast target would go on catching taps.
  EXPECT_FALSE(manager().BG->raycastTarget);
  EXPECT_FALSE(manager().LoadBG);
}

TEST_F(GameManangerTest, SettingsPanelTogglesBackToWhereItWas) {
  Frames(1);
  manager().ChangeSetting();
  EXPECT_TRUE(manager().open);
  EXPECT_TRUE(manager().Anim_Setting->GetBool("Open"));
  // The second call has to undo both the flag and the animator's parameter.
  manager().ChangeSetting();
  EXPECT_FALSE(manager().open);
  EXPECT_FALSE(manager().Anim_Setting->GetBool("Open"));
}

TEST_F(GameManangerTest, StatusPopUpsLiveOutTheirTimeEachOnItsOwn) {
  Frames(1);
  manager().ShowStatus("No Reward For You");
  Seconds(1);
  manager().ShowStatus("Second");
  const auto popUps = [&] { return manager().TrasUI->transform().ChildCount(); };
  EXPECT_EQ(popUps(), 2u);
  // Child 0 is the older pop-up, which must keep its own text after the second one appears.
  auto* first = manager().TrasUI->transform().GetChild(0)->gameObject().GetComponent<Status>();
  EXPECT_EQ(first->Staus->text, "No Reward For You");
  // The first pop-up is now 1.6 s old and gone, while the second, at 0.6 s, remains. One more
  // second brings the second to 1.6 s.
  Seconds(0.6f);
  EXPECT_EQ(popUps(), 1u);
  Seconds(1);
  EXPECT_EQ(popUps(), 0u);
}

TEST_F(GameManangerTest, ARewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  Frames(1);
  int paid = 0;
  // Without this the fixture would answer each request at once and no video would be left waiting.
  ads.AnswerAtOnce(std::nullopt);
  manager().RewardVideo([&] { ++paid; });
  manager().RewardVideo([&] { ++paid; });
  ASSERT_EQ(ads.WaitingVideos(), 2u);
  ads.FinishVideo(false);
  EXPECT_EQ(paid, 0);
  // The count reaches 1, not 2, because the first video's callback was given up when it ended
  // unwatched.
  ads.FinishVideo(true);
  EXPECT_EQ(paid, 1);
}

}  // namespace
}  // namespace hoopduel::testing
