// ScrollView: a window onto a larger content rectangle. It clips what it shows and what can be touched to its
// own rectangle; the content moves by dragging or by setting its position (a list scrolled back to the top).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

class ScrollView : public Component {
 public:
  Ref<RectTransform> content;  // a child; its anchored position is the scroll position
  bool horizontal = false;
  bool vertical = true;

  // The visible window on the canvas.
  Rect ViewRect() const;
  Vector2 ContentPosition() const;
  // Exact, unclamped: the caller knows where it wants the list.
  void SetContentPosition(Vector2 position);
  // A drag of `delta` canvas pixels along the enabled axes, kept within the content's extent.
  void ScrollBy(Vector2 delta);
  // Scrolls as little as brings `target` (canvas pixels) wholly into the view, as far as the content allows.
  void ScrollIntoView(const Rect& target);
};

}  // namespace engine
