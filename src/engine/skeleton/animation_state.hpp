// Plays animations on numbered tracks and tells listeners what happened: start, interrupt, end, dispose,
// complete (every time an entry reaches its end) and event keys. Every callback is queued and delivered at
// the end of the next Update, so a handler may set or clear animations freely.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/skeleton/skeleton_data.hpp"

namespace engine {

class TrackEntry;

// The callbacks one entry or the whole state raises.
struct TrackCallbacks {
  Event<TrackEntry&> Start;
  Event<TrackEntry&> Interrupt;
  Event<TrackEntry&> End;
  Event<TrackEntry&> Dispose;
  Event<TrackEntry&> Complete;
  Event<TrackEntry&, const AnimationEvent&> EventFired;
};

// One animation playing on a track. Valid while it is on its track and until its dispose callback has run.
class TrackEntry {
 public:
  TrackEntry(const Animation& animation, int trackIndex, bool loop)
      : animation_(&animation), trackIndex_(trackIndex), loop_(loop) {}

  const Animation& GetAnimation() const { return *animation_; }
  const std::string& Name() const { return animation_->name; }
  int TrackIndex() const { return trackIndex_; }
  bool Loop() const { return loop_; }
  // Seconds played since the entry started (after time scales).
  float TrackTime() const { return trackTime_; }
  // Where the playhead is in the animation: wraps when looping, holds at the end when playing once.
  float AnimationTime() const;
  // A once animation has reached its end, or a loop has run at least once round.
  bool IsComplete() const { return completions_ > 0; }

  float timeScale = 1;
  TrackCallbacks callbacks;  // this entry's own listeners; they run before the state's

 private:
  friend class AnimationState;
  const Animation* animation_;
  int trackIndex_;
  bool loop_;
  float trackTime_ = 0;
  int completions_ = 0;
  bool fresh_ = true;  // not advanced yet: keys at time 0 are still to come
};

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  // Replaces the track's entry (interrupt, end, dispose for the old one, then start for the new one). Null,
  // with a warning and the track unchanged, when the data has no animation of that name. The callbacks come
  // with the next Update, so listeners added to the returned entry still hear its start.
  TrackEntry* SetAnimation(int trackIndex, const std::string& animationName, bool loop);
  TrackEntry* GetCurrent(int trackIndex) const;
  void ClearTrack(int trackIndex);  // interrupt, end, dispose
  void ClearTracks();

  // Advances every track by delta × timeScale × the entry's time scale, then delivers the queued callbacks
  // in the order they happened. Update(0) only delivers.
  void Update(float delta);
  // Poses the skeleton: bones from setup, then each track in order (higher tracks win where they key).
  void Apply(Skeleton& skeleton);

  float timeScale = 1;
  TrackCallbacks callbacks;

 private:
  enum class Kind { Start, Interrupt, End, Dispose, Complete, Event };
  struct Queued {
    Kind kind;
    std::shared_ptr<TrackEntry> entry;
    const AnimationEvent* event = nullptr;
  };

  void Retire(int trackIndex);
  void Advance(const std::shared_ptr<TrackEntry>& entry, float delta);
  void Enqueue(Kind kind, const std::shared_ptr<TrackEntry>& entry, const AnimationEvent* event = nullptr);
  void Drain();
  void EnqueueEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to, bool includeFrom);
  static void Deliver(TrackCallbacks& to, const Queued& item);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  std::vector<Queued> queue_;
  std::vector<char> keyedSlots_;  // slots an animation posed at the last Apply
  bool draining_ = false;
};

}  // namespace engine
