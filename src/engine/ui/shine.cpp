/*
 * Draws the highlight as two slanted quads, clipped to the rectangle, whose vertex alpha rises to
 * the centre line and falls away again.
 */
#include "engine/ui/shine.hpp"

#include <array>

namespace engine {

void Shine::Draw(CanvasPainter& painter) {
  const Rect box = CanvasRect();
  const Color peak = DrawColor();
  if (box.size.x <= 0 || box.size.y <= 0 || peak.a <= 0) return;
  // Keeps the peak's colour at alpha 0, so just the opacity changes across the band.
  const Color edge{peak.r, peak.g, peak.b, 0};
  const float w = box.size.x;
  // With the defaults, lean is 0.125 w and half the band 0.11 w: at sweep −0.5 the furthest corner
  // reaches −0.265 w, still outside the box.
  const float lean = slant * w * 0.5f;
  const float top = box.min.y, bottom = box.Max().y;
  const float centre = box.min.x + sweep * w;
  // Bright along the middle line, fading to nothing at both edges: two gradient quads side by side.
  const auto half = [&](float fromX, Color fromColor, float toX, Color toColor) {
    const std::array<Vertex, 4> quad{{{{fromX + lean, top}, {}, fromColor},
                                      {{toX + lean, top}, {}, toColor},
                                      {{toX - lean, bottom}, {}, toColor},
                                      {{fromX - lean, bottom}, {}, fromColor}}};
    painter.Polygon(quad, kNoTexture);
  };
  painter.PushClip(box);
  half(centre - width * w * 0.5f, edge, centre, peak);
  half(centre, peak, centre + width * w * 0.5f, edge);
  painter.PopClip();
}

}  // namespace engine
