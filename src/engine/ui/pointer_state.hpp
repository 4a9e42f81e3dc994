// A pointer (the mouse or one finger) as the UI sees it in one frame, in canvas pixels, and the seam the UI reads
// pointers through, so the UI does not care whether the input system, a test or a replay supplies them.
#pragma once

#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct PointerState {
  int id = 0;             // 0 the mouse (and a replay's pointer), 1 and up the fingers
  Vector2 position{};     // canvas pixels (1280×720 reference, y down)
  bool pressed = false;   // went down this frame
  bool released = false;  // came up this frame; with `pressed` too, the press came first (a quick tap)
  bool held = false;      // is down at the end of the frame
  float wheel = 0;        // wheel notches turned this frame, positive away from the user
};

class PointerSource {
 public:
  virtual ~PointerSource() = default;
  // Called once per frame by the UI: every pointer that is down or did something this frame, in the order they
  // were first seen (the mouse stays listed while it hovers); the pressed and released flags belong to that frame.
  virtual std::vector<PointerState> ReadPointers() = 0;
};

}  // namespace engine
