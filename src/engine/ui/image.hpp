// Image: a UI picture (or a plain colour box) filling its rectangle, with a fill amount that uncovers it from
// the left (horizontal) or from the bottom (vertical), or from the other end, as loading bars and timers need.
#pragma once

#include "engine/render/renderer.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
 public:
  TextureId sprite = kNoTexture;  // none: the rectangle is filled with the colour
  float fillAmount = 1;           // 0..1 of the image shown
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;             // 0: from the left or the bottom; 1: from the right or the top

  // Resizes the rectangle to the sprite's own pixel size (through the scene's Renderer service).
  void SetNativeSize();
  // The part of the rectangle the fill shows (the hit test still takes the whole rectangle).
  Rect FilledRect() const;
  void Draw(CanvasPainter& painter) override;
};

}  // namespace engine
