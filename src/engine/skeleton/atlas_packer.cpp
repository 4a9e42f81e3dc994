/*
 * Packs pictures onto one page by laying out their sizes in rows at ever smaller scales until they
 * fit, then drawing each into its rectangle. Layout works on sizes alone, so a try that fails
 * touches no pixels. Drawing goes through the resampler only when a picture's size changed.
 */
#include "engine/skeleton/atlas_packer.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numeric>
#include <optional>

namespace engine {
namespace {

struct Size {
  int width, height;
};

// Places the sizes in rows; nullopt when they overflow the page.
std::optional<std::vector<AtlasRect>> Shelve(const std::vector<Size>& sizes, const std::vector<int>& order,
                                             AtlasLimits limits) {
  std::vector<AtlasRect> rects(sizes.size());
  int x = limits.padding, y = limits.padding, rowHeight = 0;
  for (int i : order) {
    const Size s = sizes[i];
    // With a page of 1024 and padding 2, a 30-wide picture at x = 1000 would need 1032, so it
    // starts a new row.
    if (x + s.width + limits.padding > limits.maxSize) {
      x = limits.padding;
      y += rowHeight + limits.padding;
      rowHeight = 0;
    }
    // Tested again after the wrap: a picture can be too wide even for an empty row, or the row can
    // run off the bottom.
    if (x + s.width + limits.padding > limits.maxSize || y + s.height + limits.padding > limits.maxSize)
      return std::nullopt;
    // Stored by picture index, not by placing order, so the result matches the caller's order.
    rects[i] = {x, y, s.width, s.height};
    x += s.width + limits.padding;
    rowHeight = std::max(rowHeight, s.height);
  }
  return rects;
}

std::vector<Size> Scaled(const std::vector<Pixels>& pictures, float scale) {
  std::vector<Size> sizes;
  // At least one pixel a side: 4 pixels at scale 0.1 would round to 0.
  for (const Pixels& p : pictures)
    sizes.push_back({std::max(1, static_cast<int>(std::lround(p.width * scale))),
                     std::max(1, static_cast<int>(std::lround(p.height * scale)))});
  return sizes;
}

void Blit(const Pixels& picture, AtlasRect at, Pixels& page) {
  const Pixels resized = (picture.width == at.width && picture.height == at.height)
                             ? picture
                             : Resample(picture, {0, 0, picture.width, picture.height}, at.width, at.height);
  for (int y = 0; y < at.height; ++y)
    for (int x = 0; x < at.width; ++x) page.At(at.x + x, at.y + y) = resized.At(x, y);
}

}  // namespace

PackedAtlas PackAtlas(const std::vector<Pixels>& pictures, AtlasLimits limits) {
  // Even a picture shrunk to one pixel needs padding on both sides.
  assert(limits.maxSize > 2 * limits.padding);
  PackedAtlas atlas;
  if (pictures.empty()) return atlas;
  std::vector<int> order(pictures.size());
  std::iota(order.begin(), order.end(), 0);
  // Tall pictures first keeps rows of similar height together; the stable sort leaves equal
  // heights in the given order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return pictures[a].height > pictures[b].height; });

  // Tries 1, 0.9, 0.81 and so on, each time from the original sizes, so rounding does not build
  // up.
  for (float scale = 1;; scale *= 0.9f) {
    auto rects = Shelve(Scaled(pictures, scale), order, limits);
    if (!rects) continue;
    // The page is cut to what is used: a single 10 × 20 picture with padding 2 gives 14 × 24.
    int width = 0, height = 0;
    for (const AtlasRect& r : *rects) {
      width = std::max(width, r.x + r.width + limits.padding);
      height = std::max(height, r.y + r.height + limits.padding);
    }
    atlas.page = Pixels(width, height);
    for (std::size_t i = 0; i < pictures.size(); ++i) Blit(pictures[i], (*rects)[i], atlas.page);
    atlas.rects = std::move(*rects);
    atlas.scale = scale;
    return atlas;
  }
}

Pixels Resample(const Pixels& source, AtlasRect from, int width, int height) {
  Pixels out(width, height);
  if (from.width == width && from.height == height) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) out.At(x, y) = source.At(from.x + x, from.y + y);
    return out;
  }
  const float sx = static_cast<float>(from.width) / width, sy = static_cast<float>(from.height) / height;
  for (int y = 0; y < height; ++y) {
    const int y0 = from.y + static_cast<int>(y * sy);
    // Spans round outwards and may overlap: 5 rows into 2 gives rows 0–2 and 2–4.
    const int y1 = std::max(y0 + 1, from.y + static_cast<int>(std::ceil((y + 1) * sy)));
    for (int x = 0; x < width; ++x) {
      const int x0 = from.x + static_cast<int>(x * sx);
      const int x1 = std::max(x0 + 1, from.x + static_cast<int>(std::ceil((x + 1) * sx)));
      double r = 0, g = 0, b = 0, a = 0;
      int count = 0;
      // Rounding up can pass the last row or column, so the span stops at the source's edge.
      for (int py = y0; py < std::min(y1, source.height); ++py)
        for (int px = x0; px < std::min(x1, source.width); ++px, ++count) {
          const std::uint32_t c = source.At(px, py);
          const double alpha = c & 0xff;
          // Colour is weighted by alpha, which sits in the lowest byte.
          r += (c >> 24) * alpha, g += ((c >> 16) & 0xff) * alpha, b += ((c >> 8) & 0xff) * alpha, a += alpha;
        }
      if (a <= 0 || count == 0) continue;
      // Opaque red averaged with a clear pixel stays red 255, while alpha becomes 128.
      const auto channel = [&](double sum) { return static_cast<std::uint32_t>(std::lround(sum / a)) & 0xff; };
      out.At(x, y) = channel(r) << 24 | channel(g) << 16 | channel(b) << 8 |
                     (static_cast<std::uint32_t>(std::lround(a / count)) & 0xff);
    }
  }
  return out;
}

}  // namespace engine
