/*
 * Steps an Engine by hand to check coroutines, delayed calls and delayed destruction. A test
 * starts work on the host or scene, advances it with Frames, then compares what was recorded,
 * mostly the frame numbers that routines pushed into marks. gtest builds a new fixture for each
 * test, so frame counts start again at 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.hpp"

namespace engine {
namespace {

class Host : public Component {};

// Frames of 0.1 s; records the frame in which each step of a routine ran.
struct RoutineTest : testing::Test {
  Scene scene;
  // Members are built in declaration order and destroyed in reverse, so the scene must stay above
  // the engine and host that refer to it.
  Engine engine{scene};
  Host& host = scene.CreateObject("host").AddComponent<Host>();
  std::vector<std::int64_t> marks;

  Routine WaitThenMark(float seconds, int times) {
    for (int i = 0; i < times; ++i) {
      co_await WaitForSeconds{seconds};
      marks.push_back(scene.time().frameCount);
    }
  }
  // Has no end of its own. The mark comes before the wait, so the frame in which it is started is
  // recorded too.
  Routine MarkEachFrame() {
    for (;;) {
      marks.push_back(scene.time().frameCount);
      co_await NextFrame{};
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.1f);
  }
};

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScale) {
  struct Case { float timeScale; int frames; std::vector<std::int64_t> expected; };
  // At scale 1 a 0.5 s wait takes five frames, so two waits mark 5 and 10. At 0.5 each frame
  // counts as 0.05 s, giving 10 and 20, and at 0 no wait ever ends.
  for (const Case& c : {Case{1, 12, {5, 10}}, Case{0.5f, 22, {10, 20}}, Case{0, 30, {}}}) {
    SCOPED_TRACE(c.timeScale);
    marks.clear();
    scene.time().timeScale = c.timeScale;
    const std::int64_t start = scene.time().frameCount;
    host.StartRoutine(WaitThenMark(0.5f, 2));
    Frames(c.frames);
    // The frame count runs on from case to case, so marks are made relative to this case's start.
    for (auto& m : marks) m -= start;
    EXPECT_EQ(marks, c.expected);
    host.StopAllRoutines();
  }
}

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitThenOncePerFrame) {
  host.StartRoutine(MarkEachFrame());
  EXPECT_EQ(marks, (std::vector<std::int64_t>{0}));
  Frames(3);
  EXPECT_EQ(marks, (std::vector<std::int64_t>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, StopEndsOneRoutineAndLeavesOthers) {
  const RoutineId a = host.StartRoutine(MarkEachFrame());
  host.StartRoutine(WaitThenMark(0.2f, 1));
  host.StopRoutine(a);
  // Drops the mark routine a made on starting; only the 0.2 s wait, due on frame 2, may add
  // another.
  marks.clear();
  Frames(3);
  EXPECT_EQ(marks, (std::vector<std::int64_t>{2}));
  EXPECT_EQ(scene.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutines) {
  host.StartRoutine(MarkEachFrame());
  host.gameObject().SetActive(false);
  Frames(2);
  EXPECT_EQ(marks.size(), 1u);
  EXPECT_EQ(host.StartRoutine(MarkEachFrame()), 0u);  // refused while inactive

  host.gameObject().SetActive(true);
  host.StartRoutine(MarkEachFrame());
  scene.Destroy(host.gameObject());
  Frames(2);
  // The first of the three dates from before the deactivation, and the refused start added none.
  EXPECT_EQ(marks.size(), 3u);  // started, one frame, then the object went
  EXPECT_EQ(scene.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineMayStopItself) {
  // Captured by reference and filled in only after StartRoutine returns. The first co_await
  // suspends the routine before it reads the id.
  RoutineId self = 0;
  auto selfStopping = [&]() -> Routine {
    co_await NextFrame{};
    host.StopRoutine(self);
    // Stopping takes hold at the next suspension, so this mark is still made and the 2 is not.
    marks.push_back(1);
    co_await NextFrame{};
    marks.push_back(2);
  };
  self = host.StartRoutine(selfStopping());
  Frames(3);
  EXPECT_EQ(marks, (std::vector<std::int64_t>{1}));
}

TEST_F(RoutineTest, DelayedCallsRunOnceAndCanBeCancelled) {
  int fired = 0;
  host.Invoke("Ring", 0.25f, [&] { ++fired; });
  host.Invoke("Other", 0.25f, [&] { fired += 100; });
  host.CancelInvoke("Other");
  EXPECT_TRUE(host.IsInvoking("Ring"));
  // Two frames reach 0.2 s, short of 0.25 s; the third reaches 0.3 s and fires the call.
  Frames(2);
  EXPECT_EQ(fired, 0);
  Frames(1);
  EXPECT_EQ(fired, 1);
  Frames(5);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(host.IsInvoking("Ring"));
}

TEST_F(RoutineTest, DelayedDestroyRemovesTheObjectLater) {
  GameObject& spark = scene.CreateObject("spark");
  scene.Destroy(spark, 0.3f);
  // The checks fall at 0.2 s and 0.4 s, clear of the 0.3 s limit on both sides.
  Frames(2);
  EXPECT_NE(scene.Find("spark"), nullptr);
  Frames(2);
  EXPECT_EQ(scene.Find("spark"), nullptr);
}

}  // namespace
}  // namespace engine
