// One animation of a skeleton: bone rotate and translate timelines (linear between keys), slot attachment
// switches (stepped) and named event keys, over a duration in seconds.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Skeleton;

// A named moment of an animation ("atk" when the swing can hit). The values are free for the game's use.
struct AnimationEvent {
  std::string name;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct RotateKey {
  float time = 0;
  float angle = 0;  // degrees added to the bone's setup rotation
};

struct TranslateKey {
  float time = 0;
  float x = 0, y = 0;  // added to the bone's setup position
};

struct AttachmentKey {
  float time = 0;
  std::string name;  // empty hides the slot
};

struct BoneTimeline {
  int boneIndex = 0;
  std::vector<RotateKey> rotate;
  std::vector<TranslateKey> translate;
};

struct AttachmentTimeline {
  int slotIndex = 0;
  std::vector<AttachmentKey> keys;
};

class Animation {
 public:
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<AttachmentTimeline> attachments;
  std::vector<AnimationEvent> events;  // in time order

  // Poses the keyed bones and slots at `time` (clamped to the keys). Bones are posed relative to their setup
  // values; a slot before its first key shows its setup attachment.
  void Apply(Skeleton& skeleton, float time) const;
  // Events whose key lies in (from, to], and also at `from` itself when `includeFrom` is set (the first
  // update of an entry, and each new lap of a loop, start on their keys at 0).
  void CollectEvents(float from, float to, bool includeFrom, std::vector<const AnimationEvent*>& out) const;
};

}  // namespace engine
