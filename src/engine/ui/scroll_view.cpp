#include "engine/ui/scroll_view.hpp"

#include <algorithm>

namespace engine {

Rect ScrollView::ViewRect() const {
  const auto* viewport = GetComponent<RectTransform>();
  return viewport ? viewport->CanvasRect() : Rect{};
}

Vector2 ScrollView::ContentPosition() const {
  const RectTransform* c = content.Get();
  return c ? c->anchoredPosition : Vector2{};
}

void ScrollView::SetContentPosition(Vector2 position) {
  if (RectTransform* c = content.Get()) c->anchoredPosition = position;
}

void ScrollView::ScrollBy(Vector2 delta) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Rect view = ViewRect();
  const Rect inner = c->CanvasRect();
  // How far the content may travel each way before an edge of it comes inside the view.
  const auto travel = [](float moved, float viewMin, float viewSize, float innerMin, float innerSize) {
    const float lo = std::min(0.0f, viewMin + viewSize - (innerMin + innerSize));
    const float hi = std::max(0.0f, viewMin - innerMin);
    return mathf::Clamp(moved, lo, hi);
  };
  Vector2 step{};
  if (horizontal) step.x = travel(delta.x, view.min.x, view.size.x, inner.min.x, inner.size.x);
  if (vertical) step.y = travel(delta.y, view.min.y, view.size.y, inner.min.y, inner.size.y);
  c->anchoredPosition += step;
}

void ScrollView::ScrollIntoView(const Rect& target) {
  const Rect view = ViewRect();
  // Along one axis: the shift that brings the target's near edge in, or its far edge when it lies beyond.
  const auto shift = [](float viewMin, float viewMax, float targetMin, float targetMax) {
    if (targetMin < viewMin) return viewMin - targetMin;
    if (targetMax > viewMax) return std::max(viewMax - targetMax, viewMin - targetMin);
    return 0.0f;
  };
  ScrollBy({shift(view.min.x, view.Max().x, target.min.x, target.Max().x),
            shift(view.min.y, view.Max().y, target.min.y, target.Max().y)});
}

}  // namespace engine
