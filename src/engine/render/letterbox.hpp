// Letterbox: fits the 16:9 canvas into an output of any size, centred with bars, and maps points both ways
// (window pointer positions to canvas pixels, canvas pixels to output pixels).
#pragma once

#include <algorithm>

#include "engine/render/renderer.hpp"

namespace engine {

struct Letterbox {
  Vector2 offset{};   // output position of the canvas's top-left corner
  float scale = 1;    // output pixels per canvas pixel

  static Letterbox Fit(Vector2 output, Vector2 reference = kCanvasSize) {
    const float s = std::max(1e-6f, std::min(output.x / reference.x, output.y / reference.y));
    return {(output - reference * s) * 0.5f, s};
  }
  Vector2 ToCanvas(Vector2 output) const { return (output - offset) / scale; }
  Vector2 ToOutput(Vector2 canvas) const { return canvas * scale + offset; }
  Vector2 Size(Vector2 reference = kCanvasSize) const { return reference * scale; }
};

}  // namespace engine
