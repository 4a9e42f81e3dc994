// The shared, read-only description of a skeleton as loaded from assets/skeleton: bones, slots in draw order,
// skins, event names and animations. Many Skeleton instances pose one SkeletonData.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/skeleton/animation.hpp"
#include "engine/skeleton/skin.hpp"

namespace engine {

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone; -1 for the root
  float x = 0, y = 0;
  float rotation = 0;  // degrees, counter-clockwise
  float scaleX = 1, scaleY = 1;
  float length = 0;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // shown in the setup pose; empty for none
  Color color = Color::White();
  // A slot that draws whatever another slot shows (the far arm wears the same hand), tinted by `color`.
  int follow = -1;
};

class SkeletonData {
 public:
  std::string name;
  float scale = 1;  // world units per skeleton unit
  std::vector<BoneData> bones;  // parents before children
  std::vector<SlotData> slots;  // draw order, back to front
  std::vector<std::shared_ptr<Skin>> skins;
  std::shared_ptr<Skin> defaultSkin;
  std::vector<std::string> events;
  std::vector<Animation> animations;

  // -1 or null when there is no such name.
  int FindBoneIndex(const std::string& boneName) const;
  int FindSlotIndex(const std::string& slotName) const;
  std::shared_ptr<Skin> FindSkin(const std::string& skinName) const;
  const Animation* FindAnimation(const std::string& animationName) const;
};

}  // namespace engine
