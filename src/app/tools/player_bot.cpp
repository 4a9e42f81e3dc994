#include "app/tools/player_bot.hpp"

#include <algorithm>
#include <cmath>

#include "actors/ball.hpp"
#include "actors/player.hpp"
#include "match/match_controller.hpp"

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

// The competent bot's court sense, in court units from the aim point of a hoop.
constexpr float kDunkTakeOff = 2.4f;  // jump here on the way to the right hoop: the hand meets a dunk zone
constexpr float kRimGuard = 1.3f;     // where to stand under the own hoop against a shot in flight
constexpr float kGoalSide = 0.7f;     // how far on the own hoop's side of the CPU to guard it
constexpr float kBlockReach = 1.4f;   // a CPU this close that goes up near its hoop is shooting: jump with it
constexpr float kCloseShot = 3.0f;    // ... this near its hoop
constexpr float kHandHeight = 1.3f;   // above the player's centre, where a falling ball is caught
constexpr float kShotApex = 1.0f;     // rising slower than this, a jump shot must go now or never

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
  if (buttons_) (key == KeyCode::J ? pressed_.jumpDown : pressed_.swingDown) = true;
  else input.Inject({InputEvent::Type::KeyDown, key, {}});
  tapped_ = key;
  if (key == KeyCode::J) sinceJump_ = 0;
  if (key == KeyCode::K) sinceSwing_ = 0;
}

void PlayerBot::ReleaseTaps(engine::Input& input) {
  if (tapped_ == KeyCode::None) return;
  if (!buttons_) input.Inject({InputEvent::Type::KeyUp, tapped_, {}});
  tapped_ = KeyCode::None;
}

void PlayerBot::JumpIfReady(const Player& player, engine::Input& input) {
  if (player.isGround && sinceJump_ >= kJumpPause) Tap(KeyCode::J, input);
}

void PlayerBot::SwingIfReady(const Player& player, engine::Input& input) {
  if (player.isGround && sinceSwing_ >= kSwingPause) Tap(KeyCode::K, input);
}

// A change of direction takes two frames: the player stops walking on any key's release. On the right half
// the bot's forward is the court's left.
void PlayerBot::Walk(int direction, engine::Input& input) {
  if (direction == walking_) return;
  const bool courtLeft = (walking_ != 0 ? walking_ : direction) * Facing() < 0;
  if (walking_ != 0) {
    if (buttons_) (courtLeft ? pressed_.leftHeld : pressed_.rightHeld) = false;
    else input.Inject({InputEvent::Type::KeyUp, walking_ < 0 ? KeyCode::A : KeyCode::D, {}});
    walking_ = 0;
    return;
  }
  if (buttons_) {
    (courtLeft ? pressed_.leftHeld : pressed_.rightHeld) = true;
    (courtLeft ? pressed_.leftDown : pressed_.rightDown) = true;
  } else {
    input.Inject({InputEvent::Type::KeyDown, direction < 0 ? KeyCode::A : KeyCode::D, {}});
  }
  walking_ = direction;
}

void PlayerBot::WalkTo(float x, float me, float reach, engine::Input& input) {
  Walk(std::fabs(x - me) < reach ? 0 : (x < me ? -1 : 1), input);
}

void PlayerBot::Think(const MatchController& match, engine::Input& input, float seconds) {
  pressed_.leftDown = pressed_.rightDown = pressed_.jumpDown = pressed_.swingDown = false;
  Decide(match, input, seconds);
  if (buttons_) buttons_->Set(pressed_);
}

void PlayerBot::Decide(const MatchController& match, engine::Input& input, float seconds) {
  sinceJump_ += seconds;
  sinceSwing_ += seconds;
  ReleaseTaps(input);
  const Player* player = buttons_ ? dynamic_cast<const Player*>(match.GetCPU()) : match.GetPlayer();
  const Ball* ball = match.GetBall();
  const Character* cpu = buttons_ ? match.Player : match.GetCPU();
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
  const float facing = Facing();
  const auto turn = [facing](engine::Vector2 v) { return engine::Vector2{v.x * facing, v.y}; };
  const Court court{*player,
                    *ball,
                    *cpu,
                    match.gravity,
                    turn(player->transform().Position()),
                    turn(ball->transform().Position()),
                    turn(cpu->transform().Position()),
                    player->TargetHoop.x * facing,
                    cpu->TargetHoop.x * facing,
                    turn(ball->Body ? ball->Body->Velocity() : engine::Vector2{})};
  const bool competent = kind_ == Kind::Competent;
  if (player->isBall) return competent ? CompetentAttack(court, input) : ChaserAttack(court, input);
  shooting_ = false;
  if (cpu->isBall) return competent ? CompetentDefend(court, input) : ChaserDefend(court, input);
  competent ? CompetentFetch(court, input) : ChaserFetch(court, input);
}

void PlayerBot::ChaserAttack(const Court& court, engine::Input& input) {
  if (shooting_) {
    if (!court.player.isGround && sinceJump_ >= kReleaseAfter) {
      Tap(KeyCode::K, input);
      shooting_ = false;
      shootFromX_ = random_.Range(-1.0f, 4.5f);
    }
    return;
  }
  // Shoot from range, or sooner when the CPU stands in the way.
  const float toCpu = court.cpuAt.x - court.me.x;
  const bool blocked = toCpu > 0 && toCpu < 1.5f && court.me.x > -2;
  if ((court.me.x >= shootFromX_ || blocked) && court.player.isGround) {
    Walk(0, input);
    Tap(KeyCode::J, input);
    shooting_ = true;
    return;
  }
  Walk(1, input);
}

void PlayerBot::ChaserDefend(const Court& court, engine::Input& input) {
  const float toCpu = court.cpuAt.x - court.me.x;
  Walk(std::fabs(toCpu) < kSwingReach * 0.8f ? 0 : (toCpu < 0 ? -1 : 1), input);
  if (std::fabs(toCpu) < kSwingReach) SwingIfReady(court.player, input);
}

void PlayerBot::ChaserFetch(const Court& court, engine::Input& input) {
  const float toBall = court.at.x - court.me.x;
  WalkTo(court.at.x, court.me.x, kReach, input);
  if (court.at.y - court.me.y > kOverhead && std::fabs(toBall) < 1) JumpIfReady(court.player, input);
}

// Drive to the take-off spot and jump; in the air, dunk as soon as a zone is armed, else shoot before the apex.
// Against every level a pull-up from range, even with the CPU in the way, scored less than the drive.
void PlayerBot::CompetentAttack(const Court& court, engine::Input& input) {
  if (shooting_) {
    if (court.player.isGround) {
      shooting_ = false;
    } else if (court.player.IsSlamDunkArmed() || court.player.Body->Velocity().y < kShotApex) {
      Tap(KeyCode::K, input);
      shooting_ = false;
    }
    return;
  }
  const float takeOff = court.hoopX - kDunkTakeOff;
  if (court.me.x < takeOff - kReach || !court.player.isGround) {
    Walk(court.me.x < takeOff ? 1 : -1, input);
    return;
  }
  Walk(0, input);
  Tap(KeyCode::J, input);
  shooting_ = true;
}

// Stay between the CPU and the own hoop and swing when it is in reach; jump with it only when it goes up close
// to the hoop: further out its hops are feints, and a player in the air cannot swing.
void PlayerBot::CompetentDefend(const Court& court, engine::Input& input) {
  const float toCpu = court.cpuAt.x - court.me.x;
  const float ownHoop = court.ownHoopX;
  const float side = ownHoop < court.cpuAt.x ? -1.0f : 1.0f;
  WalkTo(court.cpuAt.x + side * kGoalSide, court.me.x, kReach, input);
  const bool closeShot = !court.cpu.isGround && std::fabs(court.cpuAt.x - ownHoop) < kCloseShot;
  if (closeShot && std::fabs(toCpu) < kBlockReach) JumpIfReady(court.player, input);
  else if (std::fabs(toCpu) < kSwingReach) SwingIfReady(court.player, input);
}

// Meet a loose ball where it comes down; a shot on the way to the own hoop is met under the rim instead.
void PlayerBot::CompetentFetch(const Court& court, engine::Input& input) {
  const float ownHoop = court.ownHoopX;
  const engine::Vector2 v = court.ballVelocity;
  const bool shotAtUs = !court.ball.isGround && (v.x * (ownHoop - court.at.x) > 0) && court.at.y > court.me.y + 1;
  const float spot = shotAtUs ? ownHoop + (court.at.x > ownHoop ? kRimGuard : -kRimGuard) : LandingX(court);
  WalkTo(spot, court.me.x, kReach, input);
  const float toBall = court.at.x - court.me.x;
  if (court.at.y - court.me.y > kOverhead && std::fabs(toBall) < 1) JumpIfReady(court.player, input);
}

float PlayerBot::LandingX(const Court& court) {
  if (!court.ball.Body || court.ball.isGround) return court.at.x;
  const engine::Vector2 v = court.ballVelocity;
  const float drop = court.at.y - (court.me.y + kHandHeight);  // how far it still has to fall
  if (drop <= 0 || court.gravity >= 0) return court.at.x;
  // y(t) = y0 + vy t + g t² / 2 reaches the hand height at the later root.
  const float g = court.gravity;
  const float t = (-v.y - std::sqrt(v.y * v.y - 2 * g * drop)) / g;
  return court.at.x + v.x * std::max(t, 0.0f);
}

}  // namespace hoopduel::app
