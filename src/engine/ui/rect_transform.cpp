/*
 * Works out rectangles, scales and group alphas by recursing through ParentRect to the top of the
 * tree on every call; nothing is stored here, so a change to an ancestor shows in the next answer.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

Rect Rect::Intersect(const Rect& o) const {
  const Vector2 lo{std::max(min.x, o.min.x), std::max(min.y, o.min.y)};
  const Vector2 hi{std::min(Max().x, o.Max().x), std::min(Max().y, o.Max().y)};
  // Rectangles that do not meet give a size of 0 on that axis, and Contains is then false for
  // every point.
  return {lo, {std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)}};
}

void RectTransform::Apply(const UiLayout& layout) {
  anchorMin = layout.anchorMin;
  anchorMax = layout.anchorMax;
  pivot = layout.pivot;
  anchoredPosition = layout.position;
  sizeDelta = layout.size;
}

RectTransform* RectTransform::ParentRect() const {
  for (Transform* t = transform().Parent(); t; t = t->Parent())
    if (auto* rect = t->gameObject().GetComponent<RectTransform>()) return rect;
  return nullptr;
}

Rect RectTransform::CanvasRect() const {
  const RectTransform* parent = ParentRect();
  const Rect outer = parent ? parent->CanvasRect() : Rect{{0, 0}, kCanvasSize};
  const Vector2 outerScale = parent ? parent->CanvasScale() : Vector2{1, 1};
  const Vector2 span = Mul(outer.size, anchorMax - anchorMin);
  // The span is already in canvas pixels, so of the two only sizeDelta takes the parents' scale.
  // With a parent 200 wide at x 100, anchors 0 to 1, sizeDelta −20, pivot 0.5 and scales of 1,
  // size is 180, the pivot lands at 200 and the left edge at 110.
  const Vector2 size = Mul(span + Mul(sizeDelta, outerScale), scale);
  const Vector2 anchorPoint = outer.min + Mul(outer.size, anchorMin) + Mul(span, pivot);
  const Vector2 pivotPoint = anchorPoint + Mul(anchoredPosition, outerScale);
  return {pivotPoint - Mul(size, pivot), size};
}

Vector2 RectTransform::CanvasScale() const {
  const RectTransform* parent = ParentRect();
  return parent ? Mul(parent->CanvasScale(), scale) : scale;
}

float RectTransform::GroupAlpha() const {
  const RectTransform* parent = ParentRect();
  return parent ? parent->GroupAlpha() * alpha : alpha;
}

}  // namespace engine
