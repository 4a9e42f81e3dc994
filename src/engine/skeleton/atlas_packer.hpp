// Packs pictures into one atlas page: rows of pictures (tallest first) with padding between them and around
// the edge, all shrunk by one common factor when they would not fit the largest page allowed.
#pragma once

#include <vector>

#include "engine/render/pixels.hpp"

namespace engine {

struct AtlasRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct PackedAtlas {
  Pixels page;
  std::vector<AtlasRect> rects;  // one per picture, in the order given
  float scale = 1;               // 1, or the shrink factor applied to every picture
};

struct AtlasLimits {
  int maxSize = 1024;  // page width and height at most
  int padding = 2;     // pixels between pictures and around the page
};

PackedAtlas PackAtlas(const std::vector<Pixels>& pictures, AtlasLimits limits = {});

// The part of `source` inside the pixel rectangle, resized to width × height with an alpha-weighted average
// (transparent pixels do not darken the edges).
Pixels Resample(const Pixels& source, AtlasRect from, int width, int height);

}  // namespace engine
