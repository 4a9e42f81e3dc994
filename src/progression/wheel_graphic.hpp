// The lucky-spin wheel as it is drawn: coloured segments with a gold rim and a hub, turned by its object's
// rotation (clockwise on screen), the fixed pointer at the top, and each segment's picture and label carried
// round with it, kept upright.
#pragma once

#include <vector>

#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace hoopduel {

class WheelGraphic : public engine::Graphic {
 public:
  std::vector<engine::Color> SegmentColors;  // one per segment, clockwise from the top
  std::vector<engine::RectTransform*> Marks;  // one per segment: its picture and label, carried round
  float MarkRadius = 0.62f;                   // of the wheel's radius

  WheelGraphic() { raycastTarget = false; }
  void LateUpdate() override;
  void Draw(engine::CanvasPainter& painter) override;

 private:
  float Turn() const;
};

}  // namespace hoopduel
