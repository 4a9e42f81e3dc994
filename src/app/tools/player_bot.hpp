// The scripted players of simulated matches: each looks at the court every frame and presses the keys a person
// would (A and D to walk, J to jump, K to swing or throw), or, on the right half (the second player of a
// two-player match), sets the same four controls on that side's buttons and sees the court mirrored. The chaser walks
// to a free ball, jumps for one overhead, carries it towards the right hoop and takes a jump shot from a random spot,
// and swings at the CPU when it holds the ball close by. The competent bot plays like a good human: it runs to where a
// loose ball comes down, drives for the dunk (a close jump shot when no dunk zone arms), guards the CPU from its hoop's
// side, swings to steal, jumps to block a shot close to its hoop and meets a shot in flight under the rim.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/side_controls.hpp"
#include "engine/core/random.hpp"
#include "engine/input/input.hpp"
#include "engine/core/math.hpp"

namespace hoopduel {
class Ball;
class Character;
class MatchController;
class Player;
}  // namespace hoopduel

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
  // A bot for the right half: it steers the second player through `buttons`.
  PlayerBot(Kind kind, unsigned long long seed, SetButtons& buttons) : PlayerBot(kind, seed) { buttons_ = &buttons; }

  // Called before each frame of `seconds`; the key events it injects (or the buttons it sets) arrive with that
  // frame.
  void Think(const MatchController& match, engine::Input& input, float seconds);

 private:
  // What the bot sees this frame, turned so that it attacks to the right: x runs towards the hoop it attacks.
  struct Court {
    const Player& player;
    const Ball& ball;
    const Character& cpu;
    float gravity;
    engine::Vector2 me, at, cpuAt;
    float hoopX, ownHoopX;  // the hoop it attacks, the one it defends
    engine::Vector2 ballVelocity;
  };

  void ChaserAttack(const Court& court, engine::Input& input);
  void ChaserDefend(const Court& court, engine::Input& input);
  void ChaserFetch(const Court& court, engine::Input& input);
  void CompetentAttack(const Court& court, engine::Input& input);
  void CompetentDefend(const Court& court, engine::Input& input);
  void CompetentFetch(const Court& court, engine::Input& input);
  // Where a loose ball will be when it has come down to the player's hand height.
  static float LandingX(const Court& court);

  void WalkTo(float x, float me, float reach, engine::Input& input);
  void Walk(int direction, engine::Input& input);  // -1 left, 0 stand, +1 right
  void Tap(engine::KeyCode key, engine::Input& input);
  void JumpIfReady(const Player& player, engine::Input& input);
  void SwingIfReady(const Player& player, engine::Input& input);
  void ReleaseTaps(engine::Input& input);
  void Decide(const MatchController& match, engine::Input& input, float seconds);
  // Turns a court x (or a direction) into the bot's view and back: +1 on the left half, −1 on the right.
  float Facing() const { return buttons_ ? -1.0f : 1.0f; }

  Kind kind_;
  engine::Random random_;
  int walking_ = 0;
  engine::KeyCode tapped_ = engine::KeyCode::None;
  float sinceJump_ = 10;   // seconds since the bot last pressed J
  float sinceSwing_ = 10;  // ... K
  float airborne_ = 0;     // seconds the player has been off the ground
  float shootFromX_ = 2;   // redrawn after every shot, so the bot does not always shoot from one spot
  bool shooting_ = false;
  SetButtons* buttons_ = nullptr;  // the right half's controls; null: the keyboard of the left half
  SideButtons pressed_;            // what the bot does with them this frame
};

}  // namespace hoopduel::app
