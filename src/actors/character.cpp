/*
 * Runs an actor's physics step and keeps its animation in line with its state. FixedUpdate probes
 * the ground first, then derives flags and status, moves the actor and last of all plays the
 * animation, so each stage works on values set earlier in the same step. Start has to run before
 * that, since it fetches the body and the animation state and measures the standing height that
 * later height readings subtract.
 */
#include "actors/character.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "match/match_controller.hpp"
#include "match/match_host.hpp"

namespace hoopduel {
namespace {
constexpr float kMeasureLength = 20;
}

Character::~Character() {
  // An unattached actor has no scene in which to look up the match.
  if (!Attached()) return;
  if (MatchController* match = scene().Service<MatchController>())
    for (Character** actor : {&match->Player, &match->AI, &match->Ball, &match->SecondPlayer})
      if (*actor == this) *actor = nullptr;
}

void Character::Start() {
  CurrentState = CharacterState::idle;
  Body = GetComponent<engine::Rigidbody2D>();
  // The standing distance is the zero point for heights: starting at y -2 over ground at -3.5
  // gives 1.5, so at y -1 GetStatus reads -1 + 3.5 - 1.5 = 1.
  if (const auto hit = ProbeGround(kMeasureLength)) StandingProbeDistance = transform().Position().y - hit->point.y;
  if (AnimationHandle) AnimState = &AnimationHandle->GetAnimationState();
}

std::optional<engine::RaycastHit2D> Character::ProbeGround(float length) const {
  auto* world = scene().Service<engine::PhysicsWorld>();
  if (!world) return std::nullopt;
  return world->Raycast(transform().Position(), {0, -1}, length, LayerGround);
}

namespace {
bool WaitingForStart(const engine::Scene& scene) {
  const MatchController* match = scene.Service<MatchController>();
  return match && match->isWaitingStart;
}
}  // namespace

bool Character::MatchRunning() const { return !MatchFrozen(scene()) && !WaitingForStart(scene()); }

void Character::FixedUpdate() {
  if (MatchFrozen(scene())) {
    if (Body) Body->SetSimulated(false);
    return;
  }
  if (WaitingForStart(scene())) return;
  GetStatus();
  ReadInput();
  CalculateStatus();
  Move();
  SetUpAnimation();
}

void Character::GetStatus() {
  // One probe, as long as the longer question needs, answers both: is the ground within reach, how far below.
  const auto hit = ProbeGround(std::max(GroundProbeLength, kMeasureLength));
  isGround = hit && hit->distance <= GroundProbeLength;
  // With no ground within kMeasureLength the last height is kept.
  if (hit && hit->distance <= kMeasureLength)
    heightAboveGround = transform().Position().y - hit->point.y - StandingProbeDistance;
}

void Character::ReadInput() {
  const bool notFalling = Body == nullptr || Body->Velocity().y >= 0;
  KeyInput.clear();
  // One digit per flag in this fixed order: "1101" means not falling, moving right, not moving
  // left, holding the ball.
  for (bool flag : {notFalling, isMoveRight, isMoveLeft, isBall}) KeyInput += flag ? '1' : '0';
}

void Character::CalculateStatus() {
  const MatchController* match = scene().Service<MatchController>();
  const float width = match ? match->ScreenWidth : 0;
  const float x = transform().Position().x;
  if (x < -width / 2) CurrentGround = Ground::Ground_2;
  else CurrentGround = x <= 0 ? Ground::Ground_1 : Ground::Ground_2;
}

void Character::SetUpAnimation() {
  // Playing only on a change keeps an animation from restarting at its first frame every physics
  // step.
  if (CurrentState == PreviousState) return;
  PlayAnimation();
  PreviousState = CurrentState;
}

void Character::PlayAnimation() {
  if (!AnimState) return;
  AnimState->ClearTracks();
  AnimState->SetAnimation(0, std::string(AnimationName(CurrentState)), LoopsAnimation(CurrentState));
}

void Character::OnComplete(engine::TrackEntry& entry) {
  if (entry.Name() == "swing") {
    isActiveHand = false;
    canHurt = false;
  } else if (entry.Name() == "throw1") {
    isJumpGround = false;
  }
}

void Character::CutShort(const engine::TrackEntry& entry) {
  // isActiveHand has to be cleared here too, because Player::Swing refuses a new ground swing
  // while it is set.
  if (entry.Name() == "swing") {
    isActiveHand = false;
    if (BoxHurt) BoxHurt->SetActive(false);
    canHurt = false;
  } else if (entry.Name() == "throw1") {
    isJumpGround = false;
  }
}

void Character::OnInterrupt(engine::TrackEntry& entry) { CutShort(entry); }
void Character::OnDispose(engine::TrackEntry& entry) { CutShort(entry); }

void Character::KnockBack() {
  if (Body) Body->AddForce({10, 0}, engine::ForceMode2D::Force);
}

void Character::SetUpTypeScore() { type = CourtSlot > 4 ? BasketKind::Point_3 : BasketKind::Point_2; }

void Character::SetUpTypeScoreJump() {
  const MatchController* match = scene().Service<MatchController>();
  const Character* ball = match ? match->Ball : nullptr;
  type = ball && ball->CourtSlot > 4 ? BasketKind::Point_3 : BasketKind::Point_2;
}

void Character::Destroy() {
  // An object named "Ball" is exempt: for it the call does nothing.
  if (gameObject().Name() != "Ball") scene().Destroy(gameObject());
}

}  // namespace hoopduel
