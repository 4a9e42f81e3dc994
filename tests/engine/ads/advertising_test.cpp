/*
 * Checks three forms of advertising: one driven by hand from a test, one that grants every reward
 * at once, and one that shows its adverts as an overlay in a scene. Each answers a rewarded video
 * through the callback given with the request, true meaning watched. The simulated tests ask for a
 * video, run frames to move its countdown on and tap its buttons, while the answers gather in one
 * list.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/ads/scripted_advertising.hpp"
#include "engine/ads/simulated_advertising.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace engine::testing {
namespace {

TEST(ScriptedAdvertisingTest, VideosWaitAndFinishInOrderOfAsking) {
  ScriptedAdvertising ads;
  std::vector<std::pair<int, bool>> answers;
  ads.ShowRewardedVideo([&](bool w) { answers.emplace_back(1, w); });
  ads.ShowRewardedVideo([&](bool w) { answers.emplace_back(2, w); });
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(ads.WaitingVideos(), 2u);
  EXPECT_TRUE(ads.FinishVideo(false));
  EXPECT_TRUE(ads.FinishVideo(true));
  // Both videos are answered by now, so a third finish finds none waiting and adds no answer.
  EXPECT_FALSE(ads.FinishVideo(true));
  EXPECT_EQ(answers, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}}));

  ads.AnswerAtOnce(true);
  ads.ShowRewardedVideo([&](bool w) { answers.emplace_back(3, w); });
  EXPECT_EQ(answers.back(), (std::pair<int, bool>{3, true}));
  // The video answered at once counts as a request too, which makes three.
  EXPECT_EQ(ads.RewardedRequests(), 3);
}

TEST(ScriptedAdvertisingTest, CountsBannersFullScreensAndRatings) {
  ScriptedAdvertising ads;
  ads.ShowBanner();
  ads.HideBanner();
  ads.ShowFullScreen();
  ads.OpenRating();
  EXPECT_FALSE(ads.BannerShown());
  EXPECT_EQ(ads.BannerRequests(), 1);
  EXPECT_EQ(ads.FullScreens(), 1);
  EXPECT_EQ(ads.Ratings(), 1);
}

TEST(AdvertsOffTest, ARewardedVideoCountsAsWatchedAtOnce) {
  AdvertsOff ads;
  std::optional<bool> answer;
  ads.ShowRewardedVideo([&](bool w) { answer = w; });
  EXPECT_EQ(answer, true);
}

struct SimulatedAdvertisingTest : UiFixture, ::testing::Test {
  // The 2 is the countdown in seconds: closing after 1 s reports false, after 2.1 s true.
  SimulatedAdvertising ads{scene, 2.0f};
  std::vector<bool> answers;

  void Watch() { ads.ShowRewardedVideo([this](bool w) { answers.push_back(w); }); }
  void Press(Button* button) {
    // A failed ASSERT leaves only this helper, before the null button is used; the calling test
    // goes on.
    ASSERT_NE(button, nullptr);
    Tap(button->GetComponent<RectTransform>()->CanvasRect().Center());
  }
  void Run(float seconds) {
    // Adding a half rounds to the nearest frame, so a product slightly under a whole number does
    // not lose one.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) Frame(0.1f);
  }
};

TEST_F(SimulatedAdvertisingTest, ClosingTheVideoBeforeTheCountdownEndsGivesNoReward) {
  Watch();
  EXPECT_TRUE(ads.VideoShowing());
  Run(1);
  Press(ads.VideoCloseButton());
  EXPECT_FALSE(ads.VideoShowing());
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(SimulatedAdvertisingTest, ClosingAfterTheCountdownReportsWatchedEvenWithTheGameFrozen) {
  // With game time stopped the countdown must still run out, so it cannot depend on scaled time.
  scene.time().timeScale = 0;
  Watch();
  Run(2.1f);
  EXPECT_TRUE(answers.empty());  // watched, but the player has not closed it yet
  Press(ads.VideoCloseButton());
  EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(SimulatedAdvertisingTest, ASecondVideoWhileOneShowsIsRefusedAndTheOverlayBlocksTheGame) {
  Button& game = ui::CreateButton(canvas, "GameButton", UiLayout::Fill(), Color::White());
  Counts counts;
  counts.Watch(game);
  Watch();
  // The second request is answered false at once while the first stays open, hence a single
  // answer.
  Watch();
  EXPECT_EQ(answers, std::vector<bool>{false});
  // The game button fills the canvas, so this tap would reach it if the overlay let it through.
  Tap({5, 5});
  EXPECT_EQ(counts.down, 0);
}

TEST_F(SimulatedAdvertisingTest, TheFullScreenCardSkipsAndTheBannerShowsAndHides) {
  ads.ShowFullScreen();
  EXPECT_TRUE(ads.FullScreenShowing());
  Press(ads.SkipButton());
  EXPECT_FALSE(ads.FullScreenShowing());
  ads.ShowBanner();
  EXPECT_TRUE(ads.BannerShowing());
  ads.HideBanner();
  EXPECT_FALSE(ads.BannerShowing());
  log::Capture capture;
  ads.OpenRating();
  EXPECT_TRUE(capture.Contains("rating"));
}

TEST_F(SimulatedAdvertisingTest, TheOverlayIsBuiltAgainAfterTheSceneIsCleared) {
  ads.ShowBanner();
  // Clearing takes the overlay's objects away while the advertising object lives on, so it must
  // notice the loss and build them afresh.
  scene.Clear();
  EXPECT_FALSE(ads.BannerShowing());
  Watch();
  EXPECT_TRUE(ads.VideoShowing());
}

}  // namespace
}  // namespace engine::testing
