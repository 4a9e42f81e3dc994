// Shine: a slanted highlight band swept across its object's rectangle. At sweep −0.5 the band sits wholly
// before the image, at 1.5 wholly past it; whoever owns the shine moves the sweep (the home screen, the showcase).
#pragma once

#include "engine/ui/graphic.hpp"

namespace engine {

class Shine : public Graphic {
 public:
  static constexpr float kStart = -0.5f;
  static constexpr float kEnd = 1.5f;

  Shine() {
    raycastTarget = false;
    color = {1, 1, 1, 0.65f};
  }

  float sweep = kStart;  // the band centre, as a fraction of the rectangle's width
  float width = 0.22f;   // band width, a fraction of the rectangle's width
  float slant = 0.25f;   // how far the top of the band leans right of its bottom, same units

  void Draw(CanvasPainter& painter) override;
};

}  // namespace engine
