#include "app/tools/player_bot.hpp"

#include <algorithm>
#include <cmath>

#include "actors/ball.hpp"
#include "actors/player.hpp"
#include "match/ctrl_game_play.hpp"

namespace hoopduel::app {
namespace {

using engine::InputEvent;
using engine::KeyCode;

constexpr float kReach = 0.35f;       // close enough to a free ball to stop walking
constexpr float kSwingReach = 1.1f;   // close enough to the CPU to swing at it
constexpr float kOverhead = 1.0f;     // a ball this far above the player (or on its head) is worth a jump
constexpr float kJumpPause = 0.6f;    // between two jumps
constexpr float kSwingPause = 0.5f;   // between two swings
constexpr float kReleaseAfter = 0.3f;  // into a jump shot before the throw key
// Off the ground longer than any jump: the player stands on the CPU's head. A person would walk off.
constexpr float kStranded = 1.5f;

}  // namespace

std::vector<std::string> PlayerBot::AllNames() { return {"idle", "chaser", "competent"}; }

std::string PlayerBot::Names() {
  std::string text;
  for (const std::string& name : AllNames()) text += (text.empty() ? "" : ", ") + name;
  return text;
}

std::optional<PlayerBot::Kind> PlayerBot::Parse(std::string_view name) {
  const std::vector<std::string> names = AllNames();
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return std::nullopt;
  return static_cast<Kind>(found - names.begin());
}

void PlayerBot::Tap(KeyCode key, engine::Input& input) {
  input.Inject({InputEvent::Type::KeyDown, key, {}});
  tapped_ = key;
  if (key == KeyCode::J) sinceJump_ = 0;
  if (key == KeyCode::K) sinceSwing_ = 0;
}

void PlayerBot::ReleaseTaps(engine::Input& input) {
  if (tapped_ == KeyCode::None) return;
  input.Inject({InputEvent::Type::KeyUp, tapped_, {}});
  tapped_ = KeyCode::None;
}

// A change of direction takes two frames: the player stops walking on any key's release.
void PlayerBot::Walk(int direction, engine::Input& input) {
  if (direction == walking_) return;
  if (walking_ != 0) {
    input.Inject({InputEvent::Type::KeyUp, walking_ < 0 ? KeyCode::A : KeyCode::D, {}});
    walking_ = 0;
    return;
  }
  input.Inject({InputEvent::Type::KeyDown, direction < 0 ? KeyCode::A : KeyCode::D, {}});
  walking_ = direction;
}

void PlayerBot::Think(const CtrlGamePlay& match, engine::Input& input, float seconds) {
  sinceJump_ += seconds;
  sinceSwing_ += seconds;
  ReleaseTaps(input);
  const Player* player = match.GetPlayer();
  const Ball* ball = match.GetBall();
  const Character* cpu = match.GetCPU();
  // After the clock the match waits for the ball to settle: play on until it does.
  const bool live = match.isPlaying || match.WaitForEndMatch;
  if (kind_ == Kind::Idle || !player || !ball || !cpu || !live) {
    Walk(0, input);
    return;
  }
  airborne_ = player->isGround ? 0 : airborne_ + seconds;
  if (airborne_ > kStranded) {
    Walk(-1, input);
    return;
  }
  const engine::Vector2 me = player->transform().Position();
  const engine::Vector2 at = ball->transform().Position();
  const float toCpu = cpu->transform().Position().x - me.x;

  if (player->isBall) {
    if (shooting_) {
      if (!player->isGround && sinceJump_ >= kReleaseAfter) {
        Tap(KeyCode::K, input);
        shooting_ = false;
        shootFromX_ = random_.Range(-1.0f, 4.5f);
      }
      return;
    }
    // Shoot from range, or sooner when the CPU stands in the way.
    const bool blocked = toCpu > 0 && toCpu < 1.5f && me.x > -2;
    if ((me.x >= shootFromX_ || blocked) && player->isGround) {
      Walk(0, input);
      Tap(KeyCode::J, input);
      shooting_ = true;
      return;
    }
    Walk(1, input);
    return;
  }
  shooting_ = false;
  if (cpu->isBall) {
    Walk(std::fabs(toCpu) < kSwingReach * 0.8f ? 0 : (toCpu < 0 ? -1 : 1), input);
    if (std::fabs(toCpu) < kSwingReach && player->isGround && sinceSwing_ >= kSwingPause) Tap(KeyCode::K, input);
    return;
  }
  const float toBall = at.x - me.x;
  Walk(std::fabs(toBall) < kReach ? 0 : (toBall < 0 ? -1 : 1), input);
  if (at.y - me.y > kOverhead && std::fabs(toBall) < 1 && player->isGround && sinceJump_ >= kJumpPause)
    Tap(KeyCode::J, input);
}

}  // namespace hoopduel::app
