/*
 * Gathers quads and polygons into one vertex and index list and draws it as a batch when the
 * texture changes, on Flush or on destruction. Shapes are clipped as they are added, so PushClip
 * and PopClip affect only later shapes and need no flush.
 */
#include "engine/ui/canvas_painter.hpp"

#include <array>

namespace engine {
namespace {

// Blends uv and colour along with position, so a corner made by clipping shows what the uncut
// shape had at that point.
Vertex Mix(const Vertex& a, const Vertex& b, float t) {
  const auto mixColor = [t](Color x, Color y) {
    return Color{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  };
  return {Vector2::Lerp(a.position, b.position, t), Vector2::Lerp(a.uv, b.uv, t), mixColor(a.color, b.color)};
}

// Keeps the part of a convex polygon on the inner side of one axis-aligned edge (Sutherland–Hodgman).
std::vector<Vertex> ClipEdge(const std::vector<Vertex>& in, int axis, float limit, bool keepBelow) {
  std::vector<Vertex> out;
  const auto inside = [&](const Vertex& v) {
    const float c = axis == 0 ? v.position.x : v.position.y;
    return keepBelow ? c <= limit : c >= limit;
  };
  const auto along = [axis](const Vertex& v) { return axis == 0 ? v.position.x : v.position.y; };
  for (std::size_t i = 0; i < in.size(); ++i) {
    const Vertex& a = in[i];
    const Vertex& b = in[(i + 1) % in.size()];
    if (inside(a)) out.push_back(a);
    // The two ends lie on different sides of the limit here, so the divisor cannot be zero. A
    // limit of 10 between 4 and 16 gives 6 / 12 = 0.5.
    if (inside(a) != inside(b)) out.push_back(Mix(a, b, (limit - along(a)) / (along(b) - along(a))));
  }
  return out;
}

}  // namespace

void CanvasPainter::Quad(const Rect& rect, const Rect& uv, Color color, TextureId texture) {
  const Vector2 lo = rect.min, hi = rect.Max();
  const Vector2 uvLo = uv.min, uvHi = uv.Max();
  const std::array<Vertex, 4> corners{{{lo, uvLo, color},
                                       {{hi.x, lo.y}, {uvHi.x, uvLo.y}, color},
                                       {hi, uvHi, color},
                                       {{lo.x, hi.y}, {uvLo.x, uvHi.y}, color}}};
  Polygon(corners, texture);
}

void CanvasPainter::Polygon(std::span<const Vertex> corners, TextureId texture) {
  std::vector<Vertex> shape(corners.begin(), corners.end());
  if (!clips_.empty()) {
    const Rect& clip = clips_.back();
    shape = ClipEdge(shape, 0, clip.min.x, false);
    shape = ClipEdge(shape, 0, clip.Max().x, true);
    shape = ClipEdge(shape, 1, clip.min.y, false);
    shape = ClipEdge(shape, 1, clip.Max().y, true);
  }
  if (shape.size() < 3) return;
  if (texture != texture_) {
    // The waiting shapes belong to the old texture, so they have to be drawn before texture_
    // changes.
    Flush();
    texture_ = texture;
  }
  const int first = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), shape.begin(), shape.end());
  // Fans around the first corner: four corners give 0,1,2 and 0,2,3, offset by `first`. This needs
  // a convex shape, which clipping to a rectangle preserves.
  for (int i = 1; i + 1 < static_cast<int>(shape.size()); ++i)
    indices_.insert(indices_.end(), {first, first + i, first + i + 1});
}

void CanvasPainter::PushClip(const Rect& rect) {
  // Storing the intersection with the enclosing clip means Polygon has to test only the top entry.
  clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
}

void CanvasPainter::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void CanvasPainter::Flush() {
  if (!indices_.empty()) renderer_.Draw({DrawSpace::Canvas, 0, texture_, vertices_, indices_});
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
