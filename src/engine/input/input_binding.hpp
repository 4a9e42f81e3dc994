// InputBinding: the keys and gamepad buttons that all do one thing (move left: A, the left arrow, the d-pad, the
// stick), asked as one: held, pressed or released this frame.
#pragma once

#include <vector>

#include "engine/input/input.hpp"

namespace engine {

struct InputBinding {
  std::vector<KeyCode> keys;
  std::vector<PadButton> buttons;

  // With a pad (0 and up), only its buttons on that gamepad count, and no key: the player's own pad.
  // Any of them is held.
  bool Held(const Input& input, int pad = -1) const;
  // One of them went down this frame while none of the others was already held: pressing the arrow while A is
  // down is not a second press.
  bool Down(const Input& input, int pad = -1) const;
  // One of them came up this frame and none of the others is still held.
  bool Up(const Input& input, int pad = -1) const;
};

}  // namespace engine
