// A picture in memory: width × height RGBA pixels (8 bits a channel, row-major, top row first). The common
// currency between picture loading, atlas packing and textures.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgba;  // 0xRRGGBBAA per pixel

  Pixels() = default;
  Pixels(int w, int h, std::uint32_t fill = 0) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h, fill) {}
  std::uint32_t At(int x, int y) const { return rgba[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t& At(int x, int y) { return rgba[static_cast<std::size_t>(y) * width + x]; }
  bool Empty() const { return width <= 0 || height <= 0; }
};

}  // namespace engine
