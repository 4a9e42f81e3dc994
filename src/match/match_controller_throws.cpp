// The match controller's shots: where the player's and the CPU's throws aim, how high they arc, and the
// launch that frees the ball and gives it the velocity of that arc (or the push of a slam dunk).
#include <cmath>

#include "actors/ball.hpp"
#include "actors/player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/trace.hpp"
#include "match/match_controller.hpp"
#include "engine/audio/sound_player.hpp"

namespace hoopduel {
namespace {

constexpr int kNearestZone = 1;
constexpr int kFarthestZone = 12;
constexpr float kPlayerScatter = 0.3f;
constexpr float kCpuScatter = 0.05f;
// An aim point above the apex cannot be reached; the retry flies this high and comes down at the ball's height.
constexpr float kFallbackHeight = 2.2f;
constexpr float kShortestFlight = 0.5f;
constexpr float kLongestFlight = 100;

}  // namespace

hoopduel::Player* MatchController::GetPlayer() const { return dynamic_cast<hoopduel::Player*>(Player); }
hoopduel::Ball* MatchController::GetBall() const { return dynamic_cast<hoopduel::Ball*>(Ball); }

int MatchController::ThrowZone(const Character& thrower) const {
  const float x = thrower.transform().Position().x;
  const float slots = (ScreenWidth * 0.5f - (&thrower == SecondPlayer ? -x : x)) / thrower.SlotWidth;
  return engine::mathf::Clamp(std::abs(static_cast<int>(slots)), kNearestZone, kFarthestZone);
}

void MatchController::HumanThrowBall(Character& thrower) {
  engine::PlaySound(scene(), "Shoot");
  if (!Ball) return;
  thrower.SetUpTypeScoreJump();
  const float p = thrower.AimScatter;
  const float d = thrower.PercentageDistance;
  const auto zone = static_cast<float>(ThrowZone(thrower));
  const float rx = random().Range(-p, p);
  const float ry = random().Range(0.0f, p);
  const engine::Vector2 hoop = thrower.TargetHoop;
  const engine::Vector2 aim{hoop.x + rx * zone * kPlayerScatter, hoop.y + ry * d * zone * kPlayerScatter};
  const float height = random().Range(1.2f, 2.2f) + std::abs(hoop.y - Ball->transform().Position().y);
  Launch(height, aim);
}

void MatchController::CpuThrowBall() {
  engine::PlaySound(scene(), "Shoot");
  Character* thrower = AI;
  if (!thrower || !Ball) return;
  thrower->SetUpTypeScoreJump();
  const float p = thrower->AimScatter;
  const float d = thrower->PercentageDistance;
  const auto zone = static_cast<float>(ThrowZone(*thrower));
  const float rx = random().Range(0.0f, p);
  const float ry = random().Range(0.0f, p);
  const engine::Vector2 hoop = thrower->TargetHoop;
  const engine::Vector2 aim{hoop.x - rx * d * zone * kCpuScatter, hoop.y + ry * d * zone * kCpuScatter};
  float height = random().Range(1.5f, 2.2f) + std::abs(hoop.y - Ball->transform().Position().y);
  if (height < aim.y) height = aim.y + 0.5f;
  // The final opponent throws flatter arcs.
  if (thrower->gameObject().Name().starts_with("CPU Final") && height >= 2.0f) height = 1.6f;
  Launch(height, aim);
}

void MatchController::FreeBall() {
  if (Player) Player->isBall = false;
  if (AI) AI->isBall = false;
  if (hoopduel::Ball* ball = GetBall()) ball->Release();
}

void MatchController::Launch(float height, engine::Vector2 Target) {
  FreeBall();
  if (!Ball || !Ball->Body) return;
  engine::Vector2 velocity = CalculateLaunch(height, Target).InitVelocity;
  const bool unreachable = std::isnan(velocity.x) && std::isnan(velocity.y);
  if (unreachable)
    velocity = CalculateLaunch(kFallbackHeight, {Target.x, Ball->transform().Position().y}).InitVelocity;
  // The physics steps the velocity before the position, so a body launched at v drops half a step of gravity
  // per second of flight below the true arc; starting half a step of gravity faster puts it back on the arc.
  velocity.y -= 0.5f * gravity * time().fixedDeltaTime;
  Ball->Body->SetVelocity(velocity);
  engine::TraceEvent(scene(), "throw",
                     {{"aimX", Target.x}, {"aimY", Target.y}, {"height", height}, {"fallback", unreachable},
                      {"vx", velocity.x}, {"vy", velocity.y}});
}

// The arc through an apex `height` above the ball that comes down through the aim point, under gravity.
// An aim point above the apex has no such arc: the fall time, and with it the whole velocity, is NaN.
LaunchData MatchController::CalculateLaunch(float height, engine::Vector2 TargetTo) {
  if (height < 1) height = static_cast<float>(random().Range(2, 4));
  const float g = gravity;
  const engine::Vector2 from = Ball ? Ball->transform().Position() : engine::Vector2{};
  const float tUp = std::sqrt(-2 * height / g);
  const float tDown = std::sqrt(2 * (TargetTo.y - from.y - height) / g);
  const float vUp = std::sqrt(-2 * g * height);
  const float flight = engine::mathf::Clamp(tUp + tDown, kShortestFlight, kLongestFlight);
  const float upward = g >= 0 ? -1.0f : 1.0f;
  LaunchData data;
  data.InitVelocity = engine::Vector2{TargetTo.x - from.x, 0} / flight + engine::Vector2{0, vUp * upward};
  data.timeToTarget = tUp + tDown;
  return data;
}

void MatchController::PushBall(engine::Vector2 direct) {
  FreeBall();
  if (Ball && Ball->Body) Ball->Body->AddForce(direct, engine::ForceMode2D::Force);
}

}  // namespace hoopduel
