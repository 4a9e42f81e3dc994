/*
 * Resolves bone, slot, skin and animation names by a linear search over the lists, which lets the
 * JSON reader turn names into indices. A name that is not there gives -1 or null, so callers must
 * test the result before using it.
 */
#include "engine/skeleton/skeleton_data.hpp"

#include <algorithm>

namespace engine {
namespace {

template <class Items, class NameOf>
int IndexByName(const Items& items, const std::string& wanted, NameOf nameOf) {
  auto it = std::find_if(items.begin(), items.end(), [&](const auto& item) { return nameOf(item) == wanted; });
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

}  // namespace

int SkeletonData::FindBoneIndex(const std::string& boneName) const {
  return IndexByName(bones, boneName, [](const BoneData& b) -> const std::string& { return b.name; });
}

int SkeletonData::FindSlotIndex(const std::string& slotName) const {
  return IndexByName(slots, slotName, [](const SlotData& s) -> const std::string& { return s.name; });
}

std::shared_ptr<Skin> SkeletonData::FindSkin(const std::string& skinName) const {
  const int i = IndexByName(skins, skinName, [](const auto& s) -> const std::string& { return s->Name(); });
  return i < 0 ? nullptr : skins[i];
}

// The result points into `animations`, so it holds only while that vector is neither changed nor
// destroyed.
const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
  const int i = IndexByName(animations, animationName, [](const Animation& a) -> const std::string& { return a.name; });
  return i < 0 ? nullptr : &animations[i];
}

}  // namespace engine
