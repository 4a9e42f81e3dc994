/*
 * Keeps packed skins in a list ordered by last use, searched by name, art folder and entries.
 */
#include "engine/skeleton/repacked_skin_cache.hpp"

#include <algorithm>

namespace engine {
namespace {

bool SameEntries(const Skin& a, const Skin& b) {
  // Passing both ends makes skins of different lengths unequal.
  return std::equal(a.GetEntries().begin(), a.GetEntries().end(), b.GetEntries().begin(), b.GetEntries().end(),
                    [](const auto& x, const auto& y) { return x.first == y.first && x.second->Equals(*y.second); });
}

}  // namespace

RepackedSkin RepackedSkinCache::Repack(const Skin& skin, const std::string& name, const PictureLoader& loader,
                                       const std::string& artRoot) {
  const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) {
    return k.source.Name() == name && k.artRoot == artRoot && SameEntries(k.source, skin);
  });
  if (found != kept_.end()) {
    // Moves the found entry to the front without copying it, which keeps the least recently used
    // one last.
    kept_.splice(kept_.begin(), kept_, found);
    return kept_.front().packed;
  }
  ++packs_;
  Kept fresh{Skin(name), artRoot, skin.GetRepackedSkin(name, loader, artRoot)};
  fresh.source.CopySkin(skin);
  // Copied out before the entry moves into the list, where a capacity of 0 would drop it at once.
  const RepackedSkin packed = fresh.packed;
  kept_.push_front(std::move(fresh));
  if (kept_.size() > capacity_) kept_.pop_back();
  return packed;
}

}  // namespace engine
