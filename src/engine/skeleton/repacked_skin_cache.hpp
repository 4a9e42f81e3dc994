// The repacked skins of the looks shown lately, kept by what the skin to pack holds: a preview dressed again in
// a look it showed before (the next match's versus screen, the home character) packs and rasterises nothing.
#pragma once

#include <cstddef>
#include <list>
#include <string>

#include "engine/skeleton/skin.hpp"

namespace engine {

class RepackedSkinCache {
 public:
  // How many looks are kept; the one shown longest ago makes room for a new one, and its atlas is freed once
  // nothing shows it.
  explicit RepackedSkinCache(std::size_t capacity = 12) : capacity_(capacity) {}

  // `skin` repacked as Skin::GetRepackedSkin does, or the same result again when a skin with equal entries was
  // packed under this name and art folder lately.
  RepackedSkin Repack(const Skin& skin, const std::string& name, const PictureLoader& loader,
                      const std::string& artRoot);

  // How many times a skin was packed (not found among the kept ones).
  int Packs() const { return packs_; }

 private:
  struct Kept {
    Skin source;  // copies of the packed skin's entries, so that later edits of the originals do not match
    std::string artRoot;
    RepackedSkin packed;
  };

  std::size_t capacity_;
  std::list<Kept> kept_;  // most recently shown first
  int packs_ = 0;
};

}  // namespace engine
