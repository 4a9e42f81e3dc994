/*
 * Draws a texture or a plain colour box, cut down to its fill amount. FillFraction gives the shown
 * share of a unit square and Within maps it onto the canvas rectangle. Draw passes the same share
 * as texture coordinates, so a partial fill uncovers the picture instead of squeezing it.
 */
#include "engine/ui/image.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"

namespace engine {
namespace {

// The fill as a fraction of the unit square: the rectangle's share and the texture's share are the same.
Rect FillFraction(FillMethod method, int origin, float amount) {
  const float f = mathf::Clamp01(amount);
  if (method == FillMethod::Horizontal) return origin == 0 ? Rect{{0, 0}, {f, 1}} : Rect{{1 - f, 0}, {f, 1}};
  // Y runs downwards here: an amount of 0.25 from origin 0 gives y from 0.75 to 1, the bottom
  // quarter.
  return origin == 0 ? Rect{{0, 1 - f}, {1, f}} : Rect{{0, 0}, {1, f}};
}

Rect Within(const Rect& outer, const Rect& fraction) {
  return {{outer.min.x + outer.size.x * fraction.min.x, outer.min.y + outer.size.y * fraction.min.y},
          {outer.size.x * fraction.size.x, outer.size.y * fraction.size.y}};
}

}  // namespace

void Image::SetNativeSize() {
  Renderer* renderer = scene().Service<Renderer>();
  auto* rect = GetComponent<RectTransform>();
  if (!renderer || !rect || sprite == kNoTexture) {
    log::Warn("image '{}': no sprite or renderer to take a native size from", gameObject().Name());
    return;
  }
  rect->sizeDelta = renderer->TextureSize(sprite);
}

Rect Image::FilledRect() const { return Within(CanvasRect(), FillFraction(fillMethod, fillOrigin, fillAmount)); }

void Image::Draw(CanvasPainter& painter) {
  const Rect fraction = FillFraction(fillMethod, fillOrigin, fillAmount);
  if (fraction.size.x <= 0 || fraction.size.y <= 0) return;
  painter.Quad(Within(CanvasRect(), fraction), fraction, DrawColor(), sprite);
}

}  // namespace engine
