/*
 * Drives three timed effects in a bare scene with fixed 0.02 s frames, with no game fixture around
 * them. Each test creates objects, starts an effect and steps the engine to just before and just
 * after the moment something should vanish, so the expected durations are bracketed rather than
 * hit exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "shell/effects.hpp"

namespace hoopduel {
namespace {

struct EffectsTest : ::testing::Test {
  engine::Scene scene;
  engine::Engine engine{scene};
  // The added half rounds to the nearest frame: 0.9 s runs 45 frames even if the float product
  // falls just short of 45.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 50 + 0.5f); ++i) engine.Frame(0.02f);
  }
};

TEST_F(EffectsTest, TimedDestroyGoesInItsFirstFrameAtZeroAndAfterItsTimeOtherwise) {
  engine::Ref<engine::GameObject> now(&scene.CreateObject("now"));
  now->AddComponent<TimedRemover>().time = 0;
  engine::Ref<engine::GameObject> later(&scene.CreateObject("later"));
  later->AddComponent<TimedRemover>().time = 0.5f;
  engine.Frame(0.02f);
  EXPECT_FALSE(now);
  // 21 frames so far, 0.42 s of the 0.5; the next ten bring it to 0.62.
  Seconds(0.4f);
  EXPECT_TRUE(later);
  Seconds(0.2f);
  EXPECT_FALSE(later);
}

TEST_F(EffectsTest, ASecondCleanShotKeepsTheFlashForOneSecondMore) {
  engine::GameObject& flash = scene.CreateObject("clean");
  auto& effect = flash.AddComponent<CleanShotFlash>();
  flash.SetActive(false);
  effect.Play();
  Seconds(0.6f);
  effect.Play();
  Seconds(0.9f);
  // 1.5 s after the first Play but 0.9 after the second, so the second must have restarted the
  // second-long wait.
  EXPECT_TRUE(flash.ActiveSelf());
  Seconds(0.2f);
  EXPECT_FALSE(flash.ActiveSelf());
}

TEST_F(EffectsTest, SlamDunkBurstIsHiddenUntilPlayedThenShowsForItsDelay) {
  engine::GameObject& burst = scene.CreateObject("burst");
  engine::GameObject& spark = scene.CreateObject("spark", &burst.transform());
  auto& effect = burst.AddComponent<SlamDunkBurst>();
  engine.Frame(0.02f);
  EXPECT_FALSE(burst.ActiveSelf());
  EXPECT_FALSE(spark.ActiveSelf());
  // The burst's own transform and its child's.
  EXPECT_EQ(effect.trans.size(), 2u);

  effect.Play();
  EXPECT_TRUE(burst.ActiveSelf() && spark.ActiveSelf());
  Seconds(0.9f);
  EXPECT_TRUE(spark.ActiveSelf());
  Seconds(0.2f);
  EXPECT_FALSE(burst.ActiveSelf() || spark.ActiveSelf());
  EXPECT_FALSE(effect.play);
}

}  // namespace
}  // namespace hoopduel
