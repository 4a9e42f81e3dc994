// The scripted player of simulated matches: it looks at the court every frame and presses the keys a person
// would (A and D to walk, J to jump, K to swing or throw): walk to a free ball, jump for one overhead, carry it
// towards the right hoop and take a jump shot from range, swing at the CPU when it holds the ball close by.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/input/input.hpp"

namespace hoopduel {
class CtrlGamePlay;
}

namespace hoopduel::app {

class PlayerBot {
 public:
  enum class Kind { Idle, Chaser, Competent };
  // "idle" (presses nothing: the CPU alone on court), "chaser" (the default) or "competent".
  static std::optional<Kind> Parse(std::string_view name);
  // Every bot's name, in the order above; and the same joined for messages.
  static std::vector<std::string> AllNames();
  static std::string Names();

  PlayerBot(Kind kind, unsigned long long seed) : kind_(kind), random_(seed) {}

  // Called before each frame of `seconds`; the key events it injects arrive with that frame.
  void Think(const CtrlGamePlay& match, engine::Input& input, float seconds);

 private:
  void Walk(int direction, engine::Input& input);  // -1 left, 0 stand, +1 right
  void Tap(engine::KeyCode key, engine::Input& input);
  void ReleaseTaps(engine::Input& input);

  Kind kind_;
  engine::Random random_;
  int walking_ = 0;
  engine::KeyCode tapped_ = engine::KeyCode::None;
  float sinceJump_ = 10;   // seconds since the bot last pressed J
  float sinceSwing_ = 10;  // ... K
  float airborne_ = 0;     // seconds the player has been off the ground
  float shootFromX_ = 2;   // redrawn after every shot, so the bot does not always shoot from one spot
  bool shooting_ = false;
};

}  // namespace hoopduel::app
