/*
 * Turns input bindings into one side's button state for the frame, and merges two such states
 * field by field.
 */
#include "actors/side_controls.hpp"

namespace hoopduel {

SideButtons SideBindings::Read(const engine::InputBinding& left, const engine::InputBinding& right,
                               const engine::InputBinding& jump, const engine::InputBinding& swing,
                               const engine::Input& input, int pad) {
  // The values fill SideButtons by position, so their order must follow its declaration: both held
  // flags, then the four presses.
  return {left.Held(input, pad),  right.Held(input, pad), left.Down(input, pad),
          right.Down(input, pad), jump.Down(input, pad),  swing.Down(input, pad)};
}

SideButtons Either(const SideButtons& a, const SideButtons& b) {
  return {a.leftHeld || b.leftHeld,   a.rightHeld || b.rightHeld, a.leftDown || b.leftDown,
          a.rightDown || b.rightDown, a.jumpDown || b.jumpDown,   a.swingDown || b.swingDown};
}

}  // namespace hoopduel
