#include "engine/sdl/sdl_draw_list.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Vertices are compared byte for byte.
static_assert(sizeof(SDL_Vertex) == 2 * sizeof(SDL_FPoint) + sizeof(SDL_Color));

// A batch whose corners are not all finite may reach anywhere.
constexpr int kFar = 1 << 24;

// The output pixels within a pixel of the corners' box: SDL rounds corners to its own fixed point, and cuts the
// rectangles it copies at whole pixels.
SDL_Rect Cover(float left, float top, float right, float bottom) {
  if (!(std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom)) ||
      std::max({std::abs(left), std::abs(top), std::abs(right), std::abs(bottom)}) > kFar)
    return {-kFar, -kFar, 2 * kFar, 2 * kFar};
  const int x = static_cast<int>(std::floor(left)) - 1, y = static_cast<int>(std::floor(top)) - 1;
  return {x, y, static_cast<int>(std::ceil(right)) + 1 - x, static_cast<int>(std::ceil(bottom)) + 1 - y};
}

// A right triangle whose legs run along the axes: half of an upright rectangle, which is what SDL's software
// renderer looks for to copy a pair of triangles as a rectangle.
bool UprightHalf(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
  const auto corner = [](const SDL_FPoint& at, const SDL_FPoint& p, const SDL_FPoint& q) {
    return (at.x == p.x && at.y == q.y) || (at.x == q.x && at.y == p.y);
  };
  return corner(a, b, c) || corner(b, a, c) || corner(c, a, b);
}

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// A region is drawn together with another when the rectangle around both is at most this many pixels larger
// than they are (each region costs its own pass over the batches); no more than kMostRegions are drawn apart.
constexpr long long kMergeSlack = 64 * 64;
constexpr std::size_t kMostRegions = 12;

long long MergeCost(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& both) {
  SDL_UnionRect(&a, &b, &both);
  return Area(both) - Area(a) - Area(b);
}

// Adds `rect` to the regions, merged with each that costs little more drawn together with it than apart.
void Include(std::vector<SDL_Rect>& regions, SDL_Rect rect) {
  SDL_Rect both;
  for (std::size_t k = 0; k < regions.size();) {
    if (MergeCost(regions[k], rect, both) <= kMergeSlack) {
      rect = both;
      regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(k));
      k = 0;
    } else {
      ++k;
    }
  }
  regions.push_back(rect);
}

// Grows a region over each whole rectangle it cuts (the part in the play area) until none is cut: inside its
// region every batch is then drawn exactly as a whole redraw draws it.
void TakeWholes(std::vector<SDL_Rect>& regions, const DrawList& now, std::size_t kept, const SDL_Rect& play) {
  for (bool grown = true; grown;) {
    grown = false;
    for (const DrawList::Whole& whole : now.Wholes()) {
      SDL_Rect shown, cut, both;
      if (whole.batch < kept || !SDL_IntersectRect(&whole.rect, &play, &shown)) continue;
      for (std::size_t k = 0; k < regions.size(); ++k)
        if (SDL_IntersectRect(&shown, &regions[k], &cut) && !SDL_RectEquals(&cut, &shown)) {
          SDL_UnionRect(&regions[k], &shown, &both);
          regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(k));
          Include(regions, both);
          grown = true;
          break;
        }
    }
  }
}

// Merges the pair of regions that costs least drawn together.
void MergeCheapest(std::vector<SDL_Rect>& regions) {
  std::size_t first = 0, second = 1;
  long long best = std::numeric_limits<long long>::max();
  SDL_Rect both;
  for (std::size_t i = 0; i < regions.size(); ++i)
    for (std::size_t j = i + 1; j < regions.size(); ++j)
      if (const long long cost = MergeCost(regions[i], regions[j], both); cost < best) {
        best = cost;
        first = i;
        second = j;
      }
  MergeCost(regions[first], regions[second], both);
  regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(second));
  regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(first));
  Include(regions, both);
}

}  // namespace

void DrawList::Clear() {
  batches_.clear();
  vertices_.clear();
  indices_.clear();
  wholes_.clear();
}

void DrawList::Add(TextureId id, bool still, std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
  const std::size_t firstIndex = indices_.size();
  const int count = static_cast<int>(vertices.size());
  const auto valid = [&](int v) { return v >= 0 && v < count; };
  float left = std::numeric_limits<float>::infinity(), top = left, right = -left, bottom = -left;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int* corners = indices.data() + i;
    // A fully transparent triangle (a fade at rest, a hidden veil) changes no pixel, yet the software renderer
    // would blend every pixel it covers.
    if (std::none_of(corners, corners + 3, [&](int v) { return valid(v) && vertices[v].color.a != 0; })) continue;
    indices_.insert(indices_.end(), corners, corners + 3);
    if (!std::all_of(corners, corners + 3, valid)) continue;  // SDL refuses the batch
    const SDL_FPoint &a = vertices[corners[0]].position, &b = vertices[corners[1]].position,
                     &c = vertices[corners[2]].position;
    const float triangleLeft = std::min({a.x, b.x, c.x}), triangleTop = std::min({a.y, b.y, c.y});
    const float triangleRight = std::max({a.x, b.x, c.x}), triangleBottom = std::max({a.y, b.y, c.y});
    left = std::min(left, triangleLeft);
    top = std::min(top, triangleTop);
    right = std::max(right, triangleRight);
    bottom = std::max(bottom, triangleBottom);
    if (id != kNoTexture && UprightHalf(a, b, c))
      wholes_.push_back({Cover(triangleLeft, triangleTop, triangleRight, triangleBottom), batches_.size()});
  }
  if (indices_.size() == firstIndex) return;
  batches_.push_back({id, vertices_.size(), vertices.size(), firstIndex, indices_.size() - firstIndex,
                      left <= right ? Cover(left, top, right, bottom) : SDL_Rect{}, still});
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

std::size_t DrawList::StillCount() const {
  std::size_t count = 0;
  while (count < batches_.size() && batches_[count].still) ++count;
  return count;
}

void DrawList::Draw(SDL_Renderer* renderer, std::size_t i, SDL_Texture* texture) const {
  const Drawn& batch = batches_[i];
  SDL_RenderGeometry(renderer, texture, vertices_.data() + batch.firstVertex, static_cast<int>(batch.vertexCount),
                     indices_.data() + batch.firstIndex, static_cast<int>(batch.indexCount));
}

bool DrawList::Same(std::size_t i, const DrawList& other, std::size_t j) const {
  const Drawn &a = batches_[i], &b = other.batches_[j];
  return a.id == b.id && a.still == b.still && a.vertexCount == b.vertexCount && a.indexCount == b.indexCount &&
         std::memcmp(vertices_.data() + a.firstVertex, other.vertices_.data() + b.firstVertex,
                     a.vertexCount * sizeof(SDL_Vertex)) == 0 &&
         std::equal(indices_.begin() + static_cast<std::ptrdiff_t>(a.firstIndex),
                    indices_.begin() + static_cast<std::ptrdiff_t>(a.firstIndex + a.indexCount),
                    other.indices_.begin() + static_cast<std::ptrdiff_t>(b.firstIndex));
}

// The batches of both frames are paired in order: the same batch at the same place in the drawing order draws
// the same pixels, so only the batches left unpaired (gone, new or changed) mark where the frames differ. A batch
// that disappears or appears shifts the rest; a few batches ahead are looked at to pair them again.
bool Damage(const DrawList& before, const DrawList& now, std::size_t kept, const SDL_Rect& play,
            std::vector<SDL_Rect>& regions) {
  constexpr std::size_t kLookAhead = 8;
  regions.clear();
  const auto& was = before.Batches();
  const auto& is = now.Batches();
  const auto mark = [&](const SDL_Rect& bounds) {
    SDL_Rect shown;
    if (SDL_IntersectRect(&bounds, &play, &shown)) Include(regions, shown);
  };
  std::size_t i = 0, j = 0;
  while (i < was.size() && j < is.size()) {
    if (now.Same(j, before, i)) {
      ++i;
      ++j;
      continue;
    }
    std::size_t gone = 0, added = 0;
    for (std::size_t ahead = 1; ahead <= kLookAhead && gone + added == 0; ++ahead) {
      if (i + ahead < was.size() && now.Same(j, before, i + ahead)) gone = ahead;
      else if (j + ahead < is.size() && now.Same(j + ahead, before, i)) added = ahead;
    }
    if (gone + added == 0) gone = added = 1;  // changed in place
    for (; gone > 0; --gone) mark(was[i++].bounds);
    for (; added > 0; --added) mark(is[j++].bounds);
  }
  for (; i < was.size(); ++i) mark(was[i].bounds);
  for (; j < is.size(); ++j) mark(is[j].bounds);
  for (TakeWholes(regions, now, kept, play); regions.size() > kMostRegions; TakeWholes(regions, now, kept, play))
    MergeCheapest(regions);
  long long area = 0;
  for (const SDL_Rect& region : regions) area += Area(region);
  return 2 * area <= Area(play);
}

}  // namespace engine
