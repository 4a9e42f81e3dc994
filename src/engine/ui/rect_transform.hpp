// RectTransform: where a UI object sits inside its parent's rectangle (anchors, pivot, position, size, scale)
// and the group alpha it passes down. Canvas pixels, y down; an object with no UI parent fills the canvas.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

struct Rect {
  Vector2 min{};   // top-left corner
  Vector2 size{};

  Vector2 Max() const { return min + size; }
  Vector2 Center() const { return min + size * 0.5f; }
  bool Contains(Vector2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
  }
  Rect Intersect(const Rect& o) const;
};

// Placement in one value, for building widgets: defaults are a 100×100 box centred on the parent's centre.
struct UiLayout {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position{};       // of the pivot, from the anchor point
  Vector2 size{100, 100};   // added to the anchors' span (so with stretched anchors it is a margin)

  static UiLayout At(Vector2 anchor, Vector2 position, Vector2 size) {
    return {anchor, anchor, anchor, position, size};
  }
  static UiLayout Fill() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}; }
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};  // 0..1 of the parent rect, (0,0) its top-left
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};      // 0..1 of this rect: the point that `anchoredPosition` places
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100, 100};
  Vector2 scale{1, 1};            // about the pivot; children scale with it
  float alpha = 1;                // multiplies the alpha of everything drawn in this subtree

  void Apply(const UiLayout& layout);
  // The rectangle on the canvas, after every parent's layout and scale.
  Rect CanvasRect() const;
  // This rect's scale times every parent's.
  Vector2 CanvasScale() const;
  float GroupAlpha() const;
  // The closest ancestor's RectTransform, or null at the top of the UI tree.
  RectTransform* ParentRect() const;
};

}  // namespace engine
