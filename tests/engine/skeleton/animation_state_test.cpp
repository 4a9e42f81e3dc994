/*
 * Plays the small skeleton's animations through an AnimationState and checks both the order of its
 * callbacks and the pose it gives the skeleton. The fixture logs callbacks as strings; a test sets
 * or clears tracks, advances time with Update, and compares what Take returns. Changes to tracks
 * are reported during the next Update, so many tests call Update(0) just to deliver them. Bones
 * and slots change only when Apply runs, which ArmRotation does itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton.hpp"
#include "small_skeleton.hpp"

namespace engine {
namespace {

// Writes every callback of the state as "kind:animation" (events as "event:name@trackTime").
struct AnimationStateTest : testing::Test {
  // Declared before the state and the skeleton because both are built from it, and members are
  // initialised in declaration order.
  std::shared_ptr<const SkeletonData> data = testing_skeleton::LoadSmallSkeleton();
  AnimationState state{data};
  Skeleton skeleton{data};
  std::vector<std::string> calls;

  void SetUp() override {
    const auto record = [this](const char* kind) {
      return [this, kind](TrackEntry& e) { calls.push_back(std::string(kind) + ":" + e.Name()); };
    };
    state.callbacks.Start.Add(this, record("start"));
    state.callbacks.Interrupt.Add(this, record("interrupt"));
    state.callbacks.End.Add(this, record("end"));
    state.callbacks.Dispose.Add(this, record("dispose"));
    state.callbacks.Complete.Add(this, record("complete"));
    state.callbacks.EventFired.Add(this, [this](TrackEntry& e, const AnimationEvent& ev) {
      // Cutting to four characters truncates rather than rounds: a track time of 0.375 is logged
      // as 0.37.
      calls.push_back("event:" + ev.name + "@" + std::to_string(e.TrackTime()).substr(0, 4));
    });
  }
  // Advances in steps of `dt`, `count` times.
  void Run(float dt, int count) {
    for (int i = 0; i < count; ++i) state.Update(dt);
  }
  // Empties the log as it returns it, so each comparison covers just the calls since the previous
  // Take.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  // Poses the skeleton before reading it, so bones and slots read directly afterwards show the
  // same moment.
  float ArmRotation() {
    state.Apply(skeleton);
    return skeleton.FindBone("arm")->rotation;
  }
};

using Calls = std::vector<std::string>;

TEST_F(AnimationStateTest, CallbacksWaitForTheUpdate) {
  state.SetAnimation(0, "walk", true);
  EXPECT_TRUE(calls.empty());
  state.Update(0);
  EXPECT_EQ(Take(), Calls({"start:walk", "event:step@0.00"}));  // the playhead is on the key at 0
  // No time has passed, so the key at 0 must not fire a second time.
  state.Update(0);
  EXPECT_TRUE(calls.empty());
}

TEST_F(AnimationStateTest, ReplacingAnEntryEndsTheOldOneBeforeStartingTheNew) {
  state.SetAnimation(0, "walk", true);
  state.Update(0.1f);
  Take();
  TrackEntry* punch = state.SetAnimation(0, "punch", false);
  state.Update(0);
  EXPECT_EQ(Take(), Calls({"interrupt:walk", "end:walk", "dispose:walk", "start:punch"}));
  EXPECT_EQ(state.GetCurrent(0), punch);
}

TEST_F(AnimationStateTest, ClearingReportsInterruptEndAndDispose) {
  state.SetAnimation(0, "walk", true);
  state.SetAnimation(1, "punch", false);
  state.Update(0.1f);
  Take();
  state.ClearTrack(1);
  // The walk on track 0 is untouched by this clear and must add nothing to the log.
  state.Update(0);
  EXPECT_EQ(Take(), Calls({"interrupt:punch", "end:punch", "dispose:punch"}));
  state.ClearTracks();
  state.Update(0);
  EXPECT_EQ(Take(), Calls({"interrupt:walk", "end:walk", "dispose:walk"}));
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  state.ClearTracks();  // nothing left to report
  state.Update(0);
  EXPECT_TRUE(calls.empty());
}

TEST_F(AnimationStateTest, OnceCompletesOnceAndHoldsItsLastFrame) {
  state.SetAnimation(0, "punch", false);
  // Four steps end exactly on punch's 0.5 s length. The hit key at 0.3 is passed in the third
  // step, at 0.375.
  Run(0.125f, 4);
  EXPECT_EQ(Take(), Calls({"start:punch", "event:hit@0.37", "event:step@0.50", "complete:punch"}));
  // The setup angle of 90 plus the last key's offset of -90.
  EXPECT_FLOAT_EQ(ArmRotation(), 90 - 90);
  // Two more seconds past the end: no second complete, and the last pose stays.
  Run(0.25f, 8);
  EXPECT_TRUE(calls.empty());
  EXPECT_FLOAT_EQ(ArmRotation(), 0);
  EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->x, 14);
  EXPECT_EQ(skeleton.Slots()[1].AttachmentName(), "fist");
}

TEST_F(AnimationStateTest, LoopCompletesEveryLoopWithItsEventsInOrder) {
  state.SetAnimation(0, "walk", true);
  Run(0.25f, 9);  // to 2.25 s: keys at 0 and 0.5 of each lap, a complete at every wrap
  EXPECT_EQ(Take(), Calls({"start:walk", "event:step@0.25", "event:step@0.50", "complete:walk", "event:step@1.00",
                           "event:step@1.50", "complete:walk", "event:step@2.00"}));
  // One long step still reports each pass.
  state.Update(2.0f);
  // From 2.25 to 4.25 the playhead passes 2.5, the wrap at 3, the key at 3, then 3.5, the wrap at
  // 4 and the key at 4. Events carry the track time after the whole step, hence 4.25 throughout.
  EXPECT_EQ(Take(), Calls({"event:step@4.25", "complete:walk", "event:step@4.25", "event:step@4.25",
                           "complete:walk", "event:step@4.25"}));
}

TEST_F(AnimationStateTest, EventsFireWhenThePlayheadReachesTheirKeyOncePerPass) {
  std::vector<float> hits;
  state.callbacks.EventFired.Add(&hits, [&hits](TrackEntry& e, const AnimationEvent& ev) {
    if (ev.name == "hit") hits.push_back(e.TrackTime());
  });
  // The key sits at 0.3 s: steps that cross it, land on it, and leap past the whole animation.
  for (const float dt : {0.05f, 0.125f, 0.3f, 0.7f}) {
    SCOPED_TRACE(dt);
    hits.clear();
    state.SetAnimation(0, "punch", false);
    while (state.GetCurrent(0)->TrackTime() < 1.5f) state.Update(dt);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_GE(hits[0], 0.3f);
    // One step earlier the playhead was still short of the key, so the event came in the first
    // update that reached it.
    EXPECT_LT(hits[0] - dt, 0.3f);
  }
}

TEST_F(AnimationStateTest, AHandlerMaySetANewAnimationFromInsideACallback) {
  state.callbacks.Complete.Add(&skeleton, [this](TrackEntry& e) {
    if (e.Name() == "punch") state.SetAnimation(0, "walk", true);
  });
  // Clears another track while callbacks are being delivered; the interrupt, end and dispose that
  // follow are reported within the same update.
  state.callbacks.EventFired.Add(&skeleton, [this](TrackEntry&, const AnimationEvent& ev) {
    if (ev.name == "hit") state.ClearTrack(1);
  });
  state.SetAnimation(0, "punch", false);
  state.SetAnimation(1, "walk", true);
  // The first step, to 0.3, triggers the hit and the clearing of track 1. The second, to 0.6,
  // completes punch, whose handler starts the walk on track 0.
  Run(0.3f, 2);
  // The walk's key at 0 happened in the same update as the hit, so it is still reported after the clear.
  EXPECT_EQ(Take(), Calls({"start:punch", "start:walk", "event:hit@0.30", "event:step@0.30", "interrupt:walk",
                           "end:walk", "dispose:walk", "event:step@0.60", "complete:punch", "interrupt:punch",
                           "end:punch", "dispose:punch", "start:walk"}));
  ASSERT_NE(state.GetCurrent(0), nullptr);
  EXPECT_EQ(state.GetCurrent(0)->Name(), "walk");
  EXPECT_EQ(state.GetCurrent(1), nullptr);
  // The new entry starts from its beginning at the next update.
  state.Update(0.1f);
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->TrackTime(), 0.1f);
}

TEST_F(AnimationStateTest, EntryListenersRunBeforeTheStateAndHearTheirOwnStart) {
  TrackEntry* entry = state.SetAnimation(0, "punch", false);
  // Added after SetAnimation yet still in time for the start, because that waits for the update.
  entry->callbacks.Start.Add(this, [this](TrackEntry&) { calls.push_back("entry start"); });
  entry->callbacks.Complete.Add(this, [this](TrackEntry&) { calls.push_back("entry complete"); });
  state.Update(1);
  EXPECT_EQ(Take(), Calls({"entry start", "start:punch", "event:hit@1.00", "event:step@1.00", "entry complete",
                           "complete:punch"}));
}

TEST_F(AnimationStateTest, TimeScalesOfStateAndEntryMultiply) {
  state.timeScale = 2;
  state.SetAnimation(0, "punch", false)->timeScale = 0.5f;
  state.Update(0.25f);
  // 0.25 s × 2 × 0.5 leaves the playhead at 0.25.
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->TrackTime(), 0.25f);
  state.timeScale = 4;
  state.Update(0.25f);
  // The second update adds 0.25 × 4 × 0.5 = 0.5, taking the playhead to 0.75, past punch's 0.5 s.
  EXPECT_TRUE(state.GetCurrent(0)->IsComplete());
}

TEST_F(AnimationStateTest, AnUnknownNameWarnsAndKeepsTheTrack) {
  TrackEntry* walk = state.SetAnimation(0, "walk", true);
  log::Capture capture;
  EXPECT_EQ(state.SetAnimation(0, "jump", false), nullptr);
  EXPECT_TRUE(capture.Contains("no animation named 'jump'"));
  EXPECT_EQ(state.GetCurrent(0), walk);
}

TEST_F(AnimationStateTest, ApplyPosesBetweenKeysAndRestoresSlotsNoLongerKeyed) {
  state.SetAnimation(0, "walk", true);
  state.Update(0.25f);
  // A quarter of a second into the walk, its offset of 15 is added to the setup angle of 90.
  EXPECT_FLOAT_EQ(ArmRotation(), 90 + 15);
  state.SetAnimation(0, "punch", false);
  state.Update(0.4f);
  state.Apply(skeleton);
  EXPECT_EQ(skeleton.Slots()[1].AttachmentName(), "fist");
  // At 0.4 of 0.5 s the arm has covered 0.8 of its 4 unit shift from the setup x of 10. The
  // replaced walk has no share in the result.
  EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->x, 10 + 4 * 0.8f);
  // This animation leaves the arm and the slot alone, so whatever punch changed has to return to
  // the setup pose: open hand, angle 90, x 10.
  state.SetAnimation(0, "empty", false);
  state.Update(0.1f);
  state.Apply(skeleton);
  EXPECT_EQ(skeleton.Slots()[1].AttachmentName(), "open");
  EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->rotation, 90);
  EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->x, 10);
}

}  // namespace
}  // namespace engine
