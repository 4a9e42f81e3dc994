// The pointer (mouse or finger) as the UI sees it in one frame, in canvas pixels, and the seam the UI reads it
// through, so the UI does not care whether the input system, a test or a replay supplies it.
#pragma once

#include "engine/core/math.hpp"

namespace engine {

struct PointerState {
  Vector2 position{};     // canvas pixels (1280×720 reference, y down)
  bool pressed = false;   // went down this frame
  bool released = false;  // came up this frame; with `pressed` too, the press came first (a quick tap)
  bool held = false;      // is down at the end of the frame
  float wheel = 0;        // wheel notches turned this frame, positive away from the user
};

class PointerSource {
 public:
  virtual ~PointerSource() = default;
  // Called once per frame by the UI; the pressed and released flags belong to that frame only.
  virtual PointerState ReadPointer() = 0;
};

}  // namespace engine
