// Text: a UI label: string, pixel size, colour, bold, and where it sits in its rectangle (nine anchors). It is
// rasterized by the scene's FontRasterizer at the window's real scale and redrawn only when it changes.
#pragma once

#include <string>

#include "engine/render/font_rasterizer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels let the pointer through to the button under them
  ~Text() override;

  std::string text;
  int fontSize = 32;  // canvas pixels
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;

  void Draw(CanvasPainter& painter) override;
  // Canvas size of the drawn string as of the last draw (zero before the first).
  Vector2 RenderedSize() const { return drawnSize_; }
  void OnDestroy() override { Release(); }

 private:
  struct Key {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool operator==(const Key&) const = default;
  };
  void Refresh(Renderer& renderer, float scale);
  void Release();

  Key cached_;
  Renderer* owner_ = nullptr;  // the renderer holding the texture
  TextureId texture_ = kNoTexture;
  Vector2 drawnSize_{};
};

}  // namespace engine
