/*
 * Plays animations on numbered tracks: it moves their clocks on, poses a skeleton from them and
 * reports what happened through callbacks. Setting or clearing a track only queues notices; Update
 * advances the tracks, queues the events and completions they passed, then delivers the whole
 * queue. Apply poses from the times Update left, so it comes after Update in a frame. Queued
 * notices share ownership of their entry, which keeps a retired entry alive until its Dispose is
 * delivered.
 */
#include "engine/skeleton/animation_state.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/skeleton/skeleton.hpp"

namespace engine {

float TrackEntry::AnimationTime() const {
  const float duration = animation_->duration;
  if (duration <= 0) return 0;
  // With a duration of 2, a track time of 5 gives 1 when looping and holds at 2 when not.
  return loop_ ? std::fmod(trackTime_, duration) : std::min(trackTime_, duration);
}

TrackEntry* AnimationState::SetAnimation(int trackIndex, const std::string& animationName, bool loop) {
  const Animation* animation = data_->FindAnimation(animationName);
  if (!animation) {
    log::Warn("skeleton '{}': no animation named '{}'; track {} keeps playing what it had", data_->name,
              animationName, trackIndex);
    return nullptr;
  }
  if (trackIndex >= static_cast<int>(tracks_.size())) tracks_.resize(trackIndex + 1);
  // Retired first, so the old entry's Interrupt, End and Dispose reach handlers before the new
  // entry's Start.
  Retire(trackIndex);
  auto entry = std::make_shared<TrackEntry>(*animation, trackIndex, loop);
  tracks_[trackIndex] = entry;
  Enqueue(Kind::Start, entry);
  return entry.get();
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
  return trackIndex >= 0 && trackIndex < static_cast<int>(tracks_.size()) ? tracks_[trackIndex].get() : nullptr;
}

void AnimationState::ClearTrack(int trackIndex) {
  if (trackIndex >= 0 && trackIndex < static_cast<int>(tracks_.size())) Retire(trackIndex);
}

void AnimationState::ClearTracks() {
  for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) Retire(i);
  tracks_.clear();
}

void AnimationState::Retire(int trackIndex) {
  std::shared_ptr<TrackEntry> old = std::move(tracks_[trackIndex]);
  tracks_[trackIndex].reset();
  if (!old) return;
  Enqueue(Kind::Interrupt, old);
  Enqueue(Kind::End, old);
  Enqueue(Kind::Dispose, old);
}

void AnimationState::Update(float delta) {
  for (const auto& entry : tracks_)
    if (entry) Advance(entry, delta * timeScale * entry->timeScale);
  // Handlers run only after the loop over tracks_, since one that sets an animation may resize it.
  Drain();
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float delta) {
  const float duration = entry->animation_->duration;
  float from = entry->trackTime_;
  const float to = from + delta;
  entry->trackTime_ = to;
  // Only an entry's first advance includes its starting time; later ones leave it out, so a key at
  // 0 fires once.
  bool includeFrom = std::exchange(entry->fresh_, false);
  if (!entry->loop_ || duration <= 0) {
    // Played once: events up to the end, one complete, then the last frame holds quietly.
    if (entry->completions_ > 0) return;
    EnqueueEvents(entry, from, std::min(to, duration), includeFrom);
    if (to < duration) return;
    entry->completions_ = 1;
    Enqueue(Kind::Complete, entry);
    return;
  }
  // Looping: walk lap by lap so a long step still reports every pass, its events in order and a complete
  // at the end of each lap. Laps are counted, not derived from the time, so rounding cannot repeat one.
  for (;;) {
    // With a duration of 1, going from 0.8 to 2.3 reports (0.8, 1], a complete, [0, 1], a
    // complete, then [0, 0.3].
    const float lapStart = static_cast<float>(entry->completions_) * duration;
    const float lapFrom = std::max(0.0f, from - lapStart);
    // Landing exactly on a lap's end completes it now and also fires the next lap's keys at 0,
    // which the next update then excludes.
    if (to < lapStart + duration) {
      EnqueueEvents(entry, lapFrom, to - lapStart, includeFrom);
      return;
    }
    EnqueueEvents(entry, lapFrom, duration, includeFrom);
    ++entry->completions_;
    Enqueue(Kind::Complete, entry);
    from = lapStart + duration;
    includeFrom = true;
  }
}

void AnimationState::EnqueueEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to, bool includeFrom) {
  std::vector<const AnimationEvent*> fired;
  entry->animation_->CollectEvents(from, to, includeFrom, fired);
  for (const AnimationEvent* e : fired) Enqueue(Kind::Event, entry, e);
}

void AnimationState::Apply(Skeleton& skeleton) {
  // Animations write only the bones they key, so the rest would keep the last pose. Where tracks
  // key the same bone, the higher index wins.
  skeleton.SetBonesToSetupPose();
  std::vector<char> keyed(skeleton.Slots().size(), 0);
  for (const auto& entry : tracks_) {
    if (!entry) continue;
    entry->animation_->Apply(skeleton, entry->AnimationTime());
    for (const AttachmentTimeline& t : entry->animation_->attachments) keyed[t.slotIndex] = 1;
  }
  // A slot the previous animation switched goes back to its setup attachment once nothing keys it.
  for (std::size_t i = 0; i < keyedSlots_.size() && i < keyed.size(); ++i)
    if (keyedSlots_[i] && !keyed[i]) skeleton.SetSlotToSetupPose(static_cast<int>(i));
  keyedSlots_ = std::move(keyed);
}

void AnimationState::Enqueue(Kind kind, const std::shared_ptr<TrackEntry>& entry, const AnimationEvent* event) {
  queue_.push_back({kind, entry, event});
}

void AnimationState::Drain() {
  // A handler that sets an animation appends to the queue; this loop delivers those too, in order.
  if (draining_) return;
  draining_ = true;
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    // Copied, because a handler may append to queue_ and move its items in memory.
    const Queued item = queue_[i];
    Deliver(item.entry->callbacks, item);
    Deliver(callbacks, item);
  }
  queue_.clear();
  draining_ = false;
}

void AnimationState::Deliver(TrackCallbacks& to, const Queued& item) {
  TrackEntry& entry = *item.entry;
  switch (item.kind) {
    case Kind::Start: to.Start.Invoke(entry); break;
    case Kind::Interrupt: to.Interrupt.Invoke(entry); break;
    case Kind::End: to.End.Invoke(entry); break;
    case Kind::Dispose: to.Dispose.Invoke(entry); break;
    case Kind::Complete: to.Complete.Invoke(entry); break;
    case Kind::Event: to.EventFired.Invoke(entry, *item.event); break;
  }
}

}  // namespace engine
