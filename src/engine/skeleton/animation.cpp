#include "engine/skeleton/animation.hpp"

#include <algorithm>

#include "engine/skeleton/skeleton.hpp"

namespace engine {
namespace {

// Index of the last key at or before `time`, or -1 when time lies before the first key.
template <class Key>
int KeyBefore(const std::vector<Key>& keys, float time) {
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

// Linear blend between the keys around `time`; before the first and after the last key the value holds.
template <class Key, class Blend>
void Sample(const std::vector<Key>& keys, float time, Blend blend) {
  if (keys.empty()) return;
  const int i = KeyBefore(keys, time);
  if (i < 0) return blend(keys.front(), keys.front(), 0.0f);
  if (i + 1 >= static_cast<int>(keys.size())) return blend(keys[i], keys[i], 0.0f);
  const Key& a = keys[i];
  const Key& b = keys[i + 1];
  blend(a, b, (time - a.time) / (b.time - a.time));
}

}  // namespace

void Animation::Apply(Skeleton& skeleton, float time) const {
  for (const BoneTimeline& timeline : bones) {
    Bone& bone = skeleton.Bones()[timeline.boneIndex];
    const BoneData& setup = bone.Data();
    Sample(timeline.rotate, time, [&](const RotateKey& a, const RotateKey& b, float t) {
      bone.rotation = setup.rotation + mathf::Lerp(a.angle, b.angle, t);
    });
    Sample(timeline.translate, time, [&](const TranslateKey& a, const TranslateKey& b, float t) {
      bone.x = setup.x + mathf::Lerp(a.x, b.x, t);
      bone.y = setup.y + mathf::Lerp(a.y, b.y, t);
    });
  }
  for (const AttachmentTimeline& timeline : attachments) {
    const int i = KeyBefore(timeline.keys, time);
    if (i < 0)
      skeleton.SetSlotToSetupPose(timeline.slotIndex);
    else
      skeleton.SetAttachment(timeline.slotIndex, timeline.keys[i].name);
  }
}

void Animation::CollectEvents(float from, float to, bool includeFrom, std::vector<const AnimationEvent*>& out) const {
  for (const AnimationEvent& e : events)
    if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to) out.push_back(&e);
}

}  // namespace engine
