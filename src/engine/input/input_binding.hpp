// InputBinding: the keys and gamepad buttons that all do one thing (move left: A, the left arrow, the d-pad, the
// stick), asked as one: held, pressed or released this frame.
#pragma once

#include <vector>

#include "engine/input/input.hpp"

namespace engine {

struct InputBinding {
  std::vector<KeyCode> keys;
  std::vector<PadButton> buttons;

  // Any of them is held.
  bool Held(const Input& input) const;
  // One of them went down this frame while none of the others was already held: pressing the arrow while A is
  // down is not a second press.
  bool Down(const Input& input) const;
  // One of them came up this frame and none of the others is still held.
  bool Up(const Input& input) const;
};

}  // namespace engine
