// A basket's reward on the court: sparks thrown from the scored hoop, the camera punched and back in place,
// the scorer's digits popping and settling, harder the bigger the basket; the clock red in the last seconds;
// a dunk's moment held still; and with reduced motion the camera stays still, the picture moves on and the
// flashes stay dark.
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/ui/text.hpp"
#include "match/match_controller.hpp"
#include "scenario/game_fixture.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "shell/court_feedback.hpp"
#include "shell/effects.hpp"
#include "shell/settings_controller.hpp"

namespace hoopduel::testing {
namespace {

// Each kind is compared with the one before it, so the whole order must rise strictly; two equal
// values fail.
TEST(BasketRewardTest, TheBiggerTheBasketTheHarderItLands) {
  const RewardKind order[] = {RewardKind::Two, RewardKind::Three, RewardKind::Clean, RewardKind::Dunk};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(RewardOf(order[i]).sparks, RewardOf(order[i - 1]).sparks);
    EXPECT_GT(RewardOf(order[i]).punch, RewardOf(order[i - 1]).punch);
  }
}

class CourtFeedbackTest : public GameFixture {
 protected:
  // The camera's resting place is recorded once play has started and before any basket. A fatal
  // failure here keeps the test body from running, so the tests may use feedback without checking
  // it.
  void SetUp() override {
    GameFixture::SetUp();
    StartPlaying();
    feedback = scene().FindObjectOfType<CourtFeedback>();
    ASSERT_NE(feedback, nullptr);
    home = scene().Service<engine::Camera>()->center;
  }
  // Sparks are children of the feedback object and count as flying while active. Any other active
  // child would be counted too.
  int SparksFlying() const {
    int flying = 0;
    for (const engine::Transform* child : feedback->transform().Children())
      flying += child->gameObject().ActiveSelf() ? 1 : 0;
    return flying;
  }
  // Compares exactly, with no tolerance: the camera must be put back on its old place, not just
  // near it.
  bool CameraAtHome() const {
    const engine::Vector2 now = scene().Service<engine::Camera>()->center;
    return now.x == home.x && now.y == home.y;
  }
  CourtFeedback* feedback = nullptr;
  engine::Vector2 home{};
};

TEST_F(CourtFeedbackTest, ABasketThrowsSparksPunchesTheCameraAndPopsTheDigits) {
  const int size = match().PlayerScoreText->fontSize;
  match().AddPlayerPoints(3);
  Frames(4);
  EXPECT_EQ(SparksFlying(), RewardOf(RewardKind::Three).sparks);
  EXPECT_FALSE(CameraAtHome());
  EXPECT_GT(match().PlayerScoreText->fontSize, size);
  // Long enough for the whole reward to end, so sparks, camera and digits must all be back where
  // they began.
  Seconds(1.5f);
  EXPECT_EQ(SparksFlying(), 0);
  EXPECT_TRUE(CameraAtHome());
  EXPECT_EQ(match().PlayerScoreText->fontSize, size);
}

TEST_F(CourtFeedbackTest, ADunkClosesTheViewInAndOpensItAgain) {
  const float height = scene().Service<engine::Camera>()->worldHeight;
  // The dunk effect has to be playing before the points arrive: the same two points are then
  // rewarded as a dunk, as the spark count below shows.
  feedback->hoops[1].dunk->Play();
  match().AddPlayerPoints(2);
  Frames(2);
  EXPECT_EQ(SparksFlying(), RewardOf(RewardKind::Dunk).sparks);
  // A smaller world height means a closer view.
  EXPECT_LT(scene().Service<engine::Camera>()->worldHeight, height);
  Seconds(1.5f);
  EXPECT_EQ(scene().Service<engine::Camera>()->worldHeight, height);
}

TEST_F(CourtFeedbackTest, ADunkHoldsThePictureAMomentAndItsRewardPlaysOutAfterwards) {
  feedback->hoops[1].dunk->Play();
  match().AddPlayerPoints(2);
  Frames(1);
  ASSERT_TRUE(renderer.Held());
  const float zoomed = scene().Service<engine::Camera>()->worldHeight;
  Seconds(0.15f);
  EXPECT_TRUE(renderer.Held());
  EXPECT_EQ(scene().Service<engine::Camera>()->worldHeight, zoomed);  // the reward waits for the picture
  // The hold must outlast the first 0.15 seconds and be over by about 0.25. Once it is released,
  // the view starts to open again, so the height grows.
  Seconds(0.1f);
  EXPECT_FALSE(renderer.Held());
  EXPECT_GT(scene().Service<engine::Camera>()->worldHeight, zoomed);
}

TEST_F(CourtFeedbackTest, OnlyADunkHoldsThePictureAndNeverWithReducedMotion) {
  match().AddPlayerPoints(3);
  Frames(1);
  EXPECT_FALSE(renderer.Held());
  // Lets the first basket's reward run out before the setting changes and the dunk is tried.
  Seconds(1.5f);
  Controller<SettingsController>().SetReduceMotion(true);
  feedback->hoops[1].dunk->Play();
  match().AddPlayerPoints(2);
  // Every frame is checked, since a brief hold could slip past a single look at the end.
  for (int frame = 0; frame < 10; ++frame) {
    Frames(1);
    ASSERT_FALSE(renderer.Held()) << frame;
  }
}

TEST_F(CourtFeedbackTest, ReducedMotionInThePlayersSettingsKeepsTheCameraStillAndHidesTheFlashes) {
  Controller<SettingsController>().SetReduceMotion(true);
  match().AddCpuPoints(2);
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1);
    ASSERT_TRUE(CameraAtHome()) << frame;
  }
  // The flash is hidden by zero alpha, so its colour is checked and not whether its object is
  // active.
  for (const CourtFeedback::Hoop& hoop : feedback->hoops)
    EXPECT_EQ(hoop.clean->GetComponent<engine::SpriteRenderer>()->color.a, 0);
}

TEST_F(CourtFeedbackTest, TheClockTurnsRedInTheLastSeconds) {
  Frames(1);
  EXPECT_EQ(match().TextTime->color, engine::Color::White());
  // Set relative to the feedback's own threshold, so the test still holds if that number changes.
  // The white check before it shows that the remaining time caused the new colour.
  match().timeLeft = feedback->redClockFrom - 1;
  Frames(1);
  EXPECT_NE(match().TextTime->color, engine::Color::White());
}

}  // namespace
}  // namespace hoopduel::testing
