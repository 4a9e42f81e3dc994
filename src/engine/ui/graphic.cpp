/*
 * Works out a graphic's rectangle and final colour from the RectTransform on its object, looked up
 * on every call; without one the group alpha counts as 1.
 */
#include "engine/ui/graphic.hpp"

#include "engine/core/game_object.hpp"

namespace engine {

Rect Graphic::CanvasRect() const {
  const auto* rect = GetComponent<RectTransform>();
  return rect ? rect->CanvasRect() : Rect{};
}

Color Graphic::DrawColor() const {
  const auto* rect = GetComponent<RectTransform>();
  const float group = rect ? rect->GroupAlpha() : 1.0f;
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * group};
}

}  // namespace engine
