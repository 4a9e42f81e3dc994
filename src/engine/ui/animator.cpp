/*
 * Each track keeps a linear progress from 0 to 1, and easing is applied only when that progress is
 * turned into a value for the RectTransform. SetBool merely records the wanted end; Update then
 * walks the progress towards it frame by frame, while Snap goes there at once. AddTween and
 * SetBool write nothing to the rectangle, so a change shows only after one of those two has run.
 */
#include "engine/ui/animator.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
namespace {

// Ease in and out (smoothstep).
float Ease(float t) { return t * t * (3 - 2 * t); }

}  // namespace

void Animator::AddTween(Tween tween) {
  // A track added while its bool is already true starts at progress 1, so it plays no run.
  Track track{std::move(tween)};
  track.progress = Target(track);
  tracks_.push_back(std::move(track));
}

void Animator::SetBool(std::string_view name, bool value) {
  auto it = std::find_if(bools_.begin(), bools_.end(), [name](const auto& b) { return b.first == name; });
  if (it == bools_.end())
    bools_.emplace_back(std::string(name), value);
  else
    it->second = value;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = std::find_if(bools_.begin(), bools_.end(), [name](const auto& b) { return b.first == name; });
  return it != bools_.end() && it->second;
}

void Animator::Snap() {
  for (Track& track : tracks_) {
    track.progress = Target(track);
    ApplyTrack(track);
  }
}

bool Animator::IsMoving() const {
  return std::any_of(tracks_.begin(), tracks_.end(), [this](const Track& t) { return t.progress != Target(t); });
}

void Animator::Update() {
  const float dt = useUnscaledTime ? time().unscaledDeltaTime : time().deltaTime;
  std::vector<std::string> arrived;
  for (Track& track : tracks_) {
    const float target = Target(track);
    if (track.progress == target) continue;
    // With a duration of 0.3 and a dt of 0.03 the step is 0.1; a duration of zero or less covers
    // the whole way in one update.
    const float step = track.tween.duration > 0 ? dt / track.tween.duration : 1.0f;
    track.progress = mathf::MoveTowards(track.progress, target, step);
    ApplyTrack(track);
    if (track.progress == target && std::find(arrived.begin(), arrived.end(), track.tween.parameter) == arrived.end())
      arrived.push_back(track.tween.parameter);
  }
  // Handlers run after the loop over the tracks, since one that calls AddTween may reallocate
  // tracks_. Resting is checked anew for each name, because an earlier handler may have flipped
  // that bool.
  for (const std::string& name : arrived) {
    const bool resting = std::none_of(tracks_.begin(), tracks_.end(), [&](const Track& t) {
      return t.tween.parameter == name && t.progress != Target(t);
    });
    if (resting) onSettled.Invoke(name, GetBool(name));
  }
}

void Animator::ApplyTrack(const Track& track) const {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const Tween& tw = track.tween;
  const Vector2 value = track.progress >= 1   ? tw.on
                        : track.progress <= 0 ? tw.off
                                              : Vector2::Lerp(tw.off, tw.on, Ease(track.progress));
  switch (tw.property) {
    case TweenProperty::Position: rect->anchoredPosition = value; break;
    case TweenProperty::Scale: rect->scale = value; break;
    case TweenProperty::Alpha: rect->alpha = value.x; break;
  }
}

}  // namespace engine
