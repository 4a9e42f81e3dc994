/*
 * Keeps one texture of the rasterized string and draws it as a quad. Draw calls Refresh first,
 * which rebuilds the texture when the text, pixel size, weight, alignment or renderer has changed.
 * The texture is destroyed through the renderer that made it, so owner_ and texture_ are set and
 * cleared together.
 */
#include "engine/ui/text.hpp"

#include <cmath>

#include "engine/core/scene.hpp"

namespace engine {
namespace {

LineAlign LineAlignOf(TextAnchor anchor) {
  // Relies on TextAnchor being laid out in rows of three: LowerCenter is 7, which gives column 1
  // here and (0.5, 1) in AnchorFraction.
  const int column = static_cast<int>(anchor) % 3;
  return column == 0 ? LineAlign::Left : column == 1 ? LineAlign::Center : LineAlign::Right;
}

// Where in the rectangle the text block goes: 0, 0.5 or 1 along each axis.
Vector2 AnchorFraction(TextAnchor anchor) {
  const int i = static_cast<int>(anchor);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace

Text::~Text() { Release(); }

void Text::Release() {
  if (owner_ && texture_ != kNoTexture) owner_->DestroyTexture(texture_);
  texture_ = kNoTexture;
  owner_ = nullptr;
}

void Text::Refresh(Renderer& renderer, float scale) {
  Key wanted{text, std::max(1, static_cast<int>(std::lround(fontSize * scale))), bold, alignment};
  // owner_ stays null until a texture exists, so a draw that found no font service or got no
  // pixels tries again next time.
  if (wanted == cached_ && owner_ == &renderer) return;
  Release();
  cached_ = std::move(wanted);
  drawnSize_ = {};
  auto* fonts = scene().Service<FontRasterizer>();
  if (!fonts || cached_.text.empty()) return;
  const Pixels pixels = fonts->Rasterize(cached_.text, cached_.pixelSize, bold, LineAlignOf(alignment));
  if (pixels.Empty()) return;
  texture_ = renderer.CreateTexture(pixels);
  owner_ = &renderer;
  // Back to canvas pixels: at scale 1.5 a bitmap 150 wide is drawn 100 wide.
  drawnSize_ = Vector2{static_cast<float>(pixels.width), static_cast<float>(pixels.height)} / scale;
}

void Text::Draw(CanvasPainter& painter) {
  Refresh(painter.renderer(), std::max(0.01f, painter.renderer().CanvasScale()));
  if (texture_ == kNoTexture) return;
  const Rect box = CanvasRect();
  const Vector2 at = AnchorFraction(alignment);
  const Vector2 topLeft{box.min.x + (box.size.x - drawnSize_.x) * at.x, box.min.y + (box.size.y - drawnSize_.y) * at.y};
  painter.Quad({{std::round(topLeft.x), std::round(topLeft.y)}, drawnSize_}, {{0, 0}, {1, 1}}, DrawColor(), texture_);
}

}  // namespace engine
