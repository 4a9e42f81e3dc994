// Graphic: the base of everything the UI draws (images, text, shine): colour, the tint a button puts on it, and
// whether it catches the pointer. Drawn in hierarchy order by the UI system.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/canvas_painter.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::White();
  Color tint = Color::White();  // multiplied in; buttons darken their graphic while pressed
  bool raycastTarget = true;    // catches the pointer (and so blocks whatever is under it)

  virtual void Draw(CanvasPainter& painter) = 0;

  // The object's rectangle on the canvas (empty when the object has no RectTransform).
  Rect CanvasRect() const;
  // colour × tint × the group alpha of the object and its parents.
  Color DrawColor() const;
};

}  // namespace engine
