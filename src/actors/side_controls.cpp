#include "actors/side_controls.hpp"

namespace hoopduel {

SideButtons SideBindings::Read(const engine::InputBinding& left, const engine::InputBinding& right,
                               const engine::InputBinding& jump, const engine::InputBinding& swing,
                               const engine::Input& input) {
  return {left.Held(input), right.Held(input), left.Down(input),
          right.Down(input), jump.Down(input), swing.Down(input)};
}

}  // namespace hoopduel
