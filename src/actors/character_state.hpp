// The animation states of the characters (their names are the rig's animation names, spelled as the rig spells
// them) and the court halves.
#pragma once

#include <string_view>

namespace hoopduel {

enum class CharacterState {
  None = 0,
  throw1 = 1,
  idle = 2,
  jump1 = 3,
  jump2 = 4,
  jump3 = 5,
  jump2_slamdunk = 6,
  move1 = 7,
  move2 = 8,
  stun = 9,
  test = 10,
  swing = 11,
};

constexpr std::string_view AnimationName(CharacterState state) {
  switch (state) {
    case CharacterState::None: return "None";
    case CharacterState::throw1: return "throw1";
    case CharacterState::idle: return "idle";
    case CharacterState::jump1: return "jumb1";
    case CharacterState::jump2: return "jumb2";
    case CharacterState::jump3: return "jumb3";
    case CharacterState::jump2_slamdunk: return "jumb2_slamdunk";
    case CharacterState::move1: return "move1";
    case CharacterState::move2: return "move2";
    case CharacterState::stun: return "stun";
    case CharacterState::test: return "test";
    case CharacterState::swing: return "swing";
  }
  return "None";
}

// Only these three loop; every other state plays once and holds its last frame.
constexpr bool LoopsAnimation(CharacterState state) {
  return state == CharacterState::idle || state == CharacterState::jump2_slamdunk || state == CharacterState::stun;
}

enum class Ground { Ground_1 = 0, Ground_2 = 1 };

// Layers and tags the actors and sensors agree on.
namespace layers {
inline constexpr int kIgnoreProbes = 2;
inline constexpr int kGround = 11;
inline constexpr int kCharacter = 13;
inline constexpr int kBall = 16;
inline constexpr int kRim = 17;  // meets the ball only
}  // namespace layers

}  // namespace hoopduel
