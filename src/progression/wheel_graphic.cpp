/*
 * Paints a prize wheel from flat convex polygons and keeps its marks over the segments. LateUpdate
 * places the marks and Draw paints the slices, both from the same Turn and the same
 * clockwise-from-top angles, so mark i stays over segment i as long as Marks and SegmentColors
 * have equal lengths.
 */
#include "progression/wheel_graphic.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/trig.hpp"

namespace hoopduel {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vertex;

constexpr Color kRim{1.0f, 0.78f, 0.22f, 1};
constexpr Color kRimShadow{0.45f, 0.22f, 0.05f, 1};
constexpr Color kHub{0.13f, 0.10f, 0.28f, 1};
constexpr Color kPointer{0.95f, 0.20f, 0.25f, 1};

// The point `radius` away from `centre`, `degrees` clockwise from straight up (canvas y runs down).
Vector2 Around(Vector2 centre, float radius, float degrees) {
  const float a = degrees * engine::mathf::kDeg2Rad;
  return {centre.x + radius * engine::trig::Sin(a), centre.y - radius * engine::trig::Cos(a)};
}

Color Times(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

// A slice of a disc from `from` to `to` degrees; whole discs go as six slices, each convex.
void Slice(engine::CanvasPainter& painter, Vector2 centre, float radius, float from, float to, Color color) {
  // Twelve steps give thirteen rim points, and the centre makes fourteen corners; a 60-degree
  // slice gets a rim point every 5 degrees. A slice stays convex only up to 180 degrees.
  constexpr int kSteps = 12;
  std::array<Vertex, kSteps + 2> corners{};
  corners[0] = {centre, {}, color};
  for (int k = 0; k <= kSteps; ++k)
    corners[static_cast<std::size_t>(k + 1)] = {Around(centre, radius, from + (to - from) * k / kSteps), {}, color};
  painter.Polygon(corners, engine::kNoTexture);
}

void Disc(engine::CanvasPainter& painter, Vector2 centre, float radius, Color color) {
  for (int k = 0; k < 6; ++k) Slice(painter, centre, radius, k * 60.0f, (k + 1) * 60.0f, color);
}

}  // namespace

float WheelGraphic::Turn() const { return transform().LocalRotation(); }

void WheelGraphic::LateUpdate() {
  const std::size_t count = Marks.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!Marks[i]) continue;
    // MarkRadius is a share of the wheel's radius: 0.6 in a 400 by 300 box gives 90. Empty entries
    // still count in the spacing, so the other marks keep their angles.
    const float radius = MarkRadius * std::min(CanvasRect().size.x, CanvasRect().size.y) * 0.5f;
    const float degrees = Turn() + 360.0f * static_cast<float>(i) / static_cast<float>(count);
    Marks[i]->anchoredPosition = Around({0, 0}, radius, degrees);
  }
}

void WheelGraphic::Draw(engine::CanvasPainter& painter) {
  const engine::Rect box = CanvasRect();
  const Color tintColor = DrawColor();
  const Vector2 centre = box.Center();
  const float radius = std::min(box.size.x, box.size.y) * 0.5f;
  // Also keeps the division by the number of colours below from meeting zero.
  if (radius <= 0 || SegmentColors.empty()) return;

  // Painted from back to front, each shape covering the last: shadow, rim, slices, hub, pointer.
  Disc(painter, centre + Vector2{0, radius * 0.03f}, radius, Times(kRimShadow, tintColor));
  Disc(painter, centre, radius, Times(kRim, tintColor));
  const float step = 360.0f / static_cast<float>(SegmentColors.size());
  for (std::size_t i = 0; i < SegmentColors.size(); ++i) {
    // Segments are centred on their angle: with eight colours and no turn, segment 0 runs from
    // -22.5 to 22.5 degrees.
    const float middle = Turn() + step * static_cast<float>(i);
    Slice(painter, centre, radius * 0.9f, middle - step / 2, middle + step / 2, Times(SegmentColors[i], tintColor));
  }
  Disc(painter, centre, radius * 0.16f, Times(kRim, tintColor));
  Disc(painter, centre, radius * 0.11f, Times(kHub, tintColor));

  // The pointer stands still over the top of the wheel and points down into it.
  const Color pointer = Times(kPointer, tintColor);
  // Turn is left out, so the pointer does not spin. At radius 100 its base lies 104 above the
  // centre, just outside the rim, and its tip at 82, inside the slices that end at 90.
  const std::array<Vertex, 3> tip{{{centre + Vector2{-radius * 0.09f, -radius * 1.04f}, {}, pointer},
                                   {centre + Vector2{radius * 0.09f, -radius * 1.04f}, {}, pointer},
                                   {centre + Vector2{0, -radius * 0.82f}, {}, pointer}}};
  painter.Polygon(tip, engine::kNoTexture);
}

}  // namespace hoopduel
