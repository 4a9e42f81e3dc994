// The base level's behaviours, the operations its registered actions run: moves on the court grid, jumps,
// throws, the stun, swings, the slam-dunk flight, ball-holder triggers and ball handling.
#include <cmath>

#include "actors/dunk_waypoint.hpp"
#include "actors/ball.hpp"
#include "actors/player.hpp"
#include "cpu/ai.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/trace.hpp"
#include "match/match_controller.hpp"

namespace hoopduel {
namespace {

// OnMoveRandom redraws until its target lies away from the CPU; a court too narrow for that must not hang it.
constexpr int kMaxRandomDraws = 32;
constexpr float kArrived = 0.2f;

}  // namespace

// ---------------------------------------------------------------- moves

void AI::OnMoveToBall() {
  // Without a ball the method returns early and leaves the move flags as they were. A higher slot
  // number than the ball's means going right: from slot 7 with the ball in slot 4 the CPU calls
  // MoveRight.
  if (!Ball) return;
  const int ballSlot = SlotOfX(Ball->transform().Position().x);
  if (CourtSlot == ballSlot) Stop();
  else if (CourtSlot > ballSlot) MoveRight();
  else MoveLeft();
}

void AI::OnMoveRandom() {
  // Walks towards TargetX until it is within kArrived, and only then draws a new target. The tick
  // that draws sets no move flag, so walking towards the new target starts with the next call.
  const float x = transform().Position().x;
  if (std::fabs(TargetX - x) > kArrived) {
    if (TargetX < x) MoveLeft();
    else MoveRight();
    return;
  }
  const int last = static_cast<int>(SlotTable.size()) - 1;
  for (int draw = 0; draw < kMaxRandomDraws && std::fabs(TargetX - x) <= kArrived; ++draw) {
    // The inner max keeps the clamp's upper bound from falling below 1 when SlotTable has fewer
    // than two entries; std::clamp needs ordered bounds. If every draw lands too near, the last
    // one stays and the next call draws again.
    const int slot = std::clamp(random().Range(CourtSlot - 2, CourtSlot + 2), 1, std::max(last, 1));
    TargetX = SlotWidth * static_cast<float>(slot);
  }
}

void AI::OnMoveToHoop() {
  if (CourtSlot == SlotOfX(xTargetHoop)) Stop();
  else if (xTargetHoop < transform().Position().x) MoveLeft();
  else MoveRight();
}

// With no rival the target is the CPU's own slot, so MoveToPos3 stops it. A rival in slot 0 gives
// -1, which MoveToPos3 raises to 0.
void AI::OnMoveToPlayer() { MoveToPos3(Rival ? Rival->CourtSlot - 1 : CourtSlot); }

void AI::MoveToPos3(int target) {
  target = std::clamp(target, 0, CourtSlots);
  if (CourtSlot == target) Stop();
  else if (CourtSlot > target) MoveRight();
  else MoveLeft();
}

void AI::OnMoveProtectHoop() {
  const int draw = random().Range(0, 1000);
  // Only a draw from 6 to 29 acts; any other leaves the current move flags alone.
  if (draw >= 6 && draw <= 29) OnJumpRight();
}

void AI::OnStartMoveBackHaveBall() {
  if (CourtSlot > 10) {
    MoveLeft();
    return;
  }
  moveBackShotDelay = 0.5f;
  isMoveBackShotTaken = false;
  MoveRight();
}

// Counts moveBackShotDelay down before shooting. With steps of 0.25 s the 0.5 s wait goes to 0.25,
// then 0, and the third call takes the shot.
void AI::OnMoveBackHaveBall() {
  if (!RetreatShotDue()) return;
  if (moveBackShotDelay > 0) {
    moveBackShotDelay -= StepSeconds();
    return;
  }
  TakeRetreatShot();
}

// Losing the ball ends the retreat here, so the caller must return at once on a no. A shot already
// taken also answers no, which limits each armed retreat to one shot.
bool AI::RetreatShotDue() {
  if (!isBall) {
    OnAction.Clear();
    EndActionMoveBackHaveBall();
    return false;
  }
  return !isMoveBackShotTaken;
}

// Both branches only ask for a shot. The ground throw releases the ball at the "atk" event in
// OnEvent; the jump passes hasPullBall through TakeOff to InAir, which throws on the way down.
void AI::TakeRetreatShot() {
  if (random().Range(0, 2) == 1) {
    isJumpGround = true;
    CurrentState = CharacterState::throw1;
  } else {
    isJump = true;
    hasPullBall = true;
  }
  isMoveBackShotTaken = true;
}

// ---------------------------------------------------------------- jumps

void AI::OnJump() {
  // Clearing both pull flags makes this a jump that keeps the ball. A call in the air does not set
  // isJump, so it queues no second jump for the landing.
  hasPullBall = false;
  isPullBall = false;
  if (isGround) isJump = true;
}

void AI::OnJumpStraight() {
  MoveToPos3(BallSlot());
  // A flag set here before take-off does not last while the CPU holds the ball, because TakeOff
  // overwrites isPullBall with hasPullBall. Set in the air, it makes InAir throw once the CPU
  // falls.
  if (CourtSlot < 3) isPullBall = true;
}

void AI::OnJumpRight() {
  MoveRight();
  if (CourtSlot < 3) isPullBall = true;
}

void AI::OnTriggerJumpLeft() {
  // This assigns the flag rather than adding to it, so a pending jump is dropped when player and
  // ball are close: slots 5 and 7 jump, slots 5 and 6 do not.
  isJump = Rival && Ball && std::abs(Rival->CourtSlot - Ball->CourtSlot) >= 2;
  MoveLeft();
}

void AI::OnJumpThrowBall() {
  isJump = true;
  hasPullBall = true;
  switch (random().Range(0, 3)) {
    case 0: Stop(); break;
    case 1: MoveLeft(); break;
    default: MoveRight(); break;
  }
}

void AI::EndJump() {
  changeStatus = true;
  MoveRight();
}

void AI::EndAction() {
  changeStatus = true;
  KeyActionCurr.clear();
}

// ---------------------------------------------------------------- ground throw, stun, swings

void AI::OnStartThrowOnEarth() {
  CurrentState = CharacterState::throw1;
  isJumpGround = true;
}

// isAction makes Move return at once, so nothing replaces the state until OnEndTriggerStun.
// Clearing isJump keeps a jump asked for earlier from firing when the stun ends.
void AI::OnStun() {
  isStun = true;
  isAction = true;
  Stop();
  isJump = false;
}

void AI::OnEndTriggerStun() {
  isAction = false;
  isStun = false;
}

void AI::OnActionTriggerAttack() {
  if (delay > 0) {
    delay -= StepSeconds();
    return;
  }
  // The wait restarts before the ground check, so a swing refused in the air still costs the full
  // 0.6 s.
  delay = 0.6f;
  if (!isGround || isJumpGround) return;
  isActiveHand = true;
  CurrentState = CharacterState::swing;
}

void AI::OnActionTriggerCatchBall() {
  // Unlike the attack, the ground check comes first, so the wait does not run down in the air.
  if (!isGround) return;
  if (delay > 0) {
    delay -= StepSeconds();
    return;
  }
  isActiveHand = true;
  delay = 0.5f;
  CurrentState = CharacterState::swing;
}

// ---------------------------------------------------------------- slam dunk

void AI::OnTriggerSlamDunk() {
  CurrentState = CharacterState::jump2_slamdunk;
  isAction = true;
  // The body leaves the simulation so that OnActionSlamDunk can place the CPU by hand without
  // gravity or contacts moving it. OnEndSlamDunk must follow to put it back.
  if (Body) {
    Body->SetKinematic(true);
    Body->SetSimulated(false);
    Body->SetConstraints(Body->Constraints() | engine::RigidbodyConstraints2D::FreezePositionY);
  }
  i = 0;
  Stop();
}

void AI::OnActionSlamDunk() {
  if (i >= static_cast<int>(DunkWaypoints.size())) return;
  DunkWaypoint* point = DunkWaypoints[static_cast<std::size_t>(i)];
  const engine::Vector2 here = transform().Position();
  const engine::Vector2 there = point->transform().Position();
  if (here.x != there.x || here.y != there.y) {
    const engine::Vector2 to{there.x - here.x, there.y - here.y};
    const float distance = std::sqrt(to.x * to.x + to.y * to.y);
    const float step = StepSeconds() * point->time;
    // point->time acts as a speed here. With 0.02 s steps and a value of 10 the CPU moves 0.2 a
    // call, so a gap of 0.5 takes two steps and a last one that lands exactly on the point. That
    // exact landing is what lets the comparison above detect arrival.
    transform().SetPosition(step >= distance ? there
                                             : engine::Vector2{here.x + to.x / distance * step,
                                                               here.y + to.y / distance * step});
    return;
  }
  point->OnArrive();
  ++i;
}

void AI::OnEndSlamDunk() {
  isAction = false;
  if (!Body) return;
  Body->SetSimulated(true);
  // Replaces the whole constraint set, which also lifts the FreezePositionY added at the start of
  // the dunk.
  Body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
  Body->SetKinematic(false);
}

// ---------------------------------------------------------------- ball holder operations

void AI::OnTriggerStatusMoveCatchBall() {
  if (Ball) Ball->PredictPath();
  if (BoxAttack) BoxAttack->SetActive(false);
  if (BoxCatchBall) BoxCatchBall->SetActive(true);
  OnActionTrigger.Clear();
}

void AI::OnTriggerCpuHaveBall() {
  if (Ball) Ball->HidePrediction();
  if (BoxCatchBall) BoxCatchBall->SetActive(false);
  if (BoxAttack) BoxAttack->SetActive(false);
  OnActionTrigger.Clear();
}

// The attack box replaces the catch box while the player has the ball. OnActionTrigger is kept
// here, unlike in the two triggers above.
void AI::OnTriggerPlayerHaveBall() {
  if (Ball) Ball->HidePrediction();
  if (BoxCatchBall) BoxCatchBall->SetActive(false);
  if (BoxAttack) BoxAttack->SetActive(true);
}

// ---------------------------------------------------------------- ball handling

void AI::CatchBall() {
  if (!Ball) return;
  Ball->TakeTo(*this, HandPoint ? HandPoint->transform() : transform());
  isBall = true;
  // Taking the player's flag along with setting the CPU's keeps the two from both counting as
  // holder.
  if (Rival) Rival->isBall = false;
}

void AI::KnockBack() {
  if (!isBall) return;
  isBall = false;
  ReleaseBallToCourt();
}

void AI::ReleaseBallToCourt() {
  if (!Ball) return;
  Ball->Release();
  if (Ball->Body) Ball->Body->AddForce({0, 1}, engine::ForceMode2D::Force);
}

void AI::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (isBall || !Ball || !collision.collider || collision.collider->Layer() != layers::kBall) return;
  const engine::Vector2 from = transform().Position();
  const engine::Vector2 to = Ball->transform().Position();
  const engine::Vector2 d{to.x - from.x, to.y - from.y};
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  if (length <= 0 || !Ball->Body) return;
  // Dividing by the length makes the force equally strong at any distance. An offset of (3, 4) has
  // length 5 and gives 0.6 and 0.8 of ForceHead * Bounce; a zero length was refused above.
  const float push = ForceHead * Bounce / length;
  Ball->Body->AddForce({d.x * push, d.y * push}, engine::ForceMode2D::Force);
}

void AI::SetUpTypeScore() {
  // Judged by the ball's slot, while SetUpTypeScoreJump uses the CPU's own: slot 7 gives three
  // points, slot 8 two. No ball counts as two.
  type = Ball && Ball->CourtSlot < 8 ? BasketKind::Point_3 : BasketKind::Point_2;
}

void AI::SetUpTypeScoreJump() { type = CourtSlot < 8 ? BasketKind::Point_3 : BasketKind::Point_2; }

// ---------------------------------------------------------------- movement and animation state

void AI::Move() {
  if (isAction || stepFailed_) return;
  if (isGround) {
    if (!isJumpGround && isJump) {
      // After a take-off control falls through to InAir in the same call, so the jump's first
      // state shows at once. A grounded CPU that does not take off returns before that.
      TakeOff();
    } else {
      if (!isJumpGround && !isActiveHand) {
        if (isMoveLeft && !isMoveRight) CurrentState = CharacterState::move2;
        else if (isMoveRight && !isMoveLeft) CurrentState = CharacterState::move1;
        else if (!isMoveLeft && !isMoveRight) CurrentState = CharacterState::idle;
      }
      return;
    }
  }
  InAir();
}

void AI::TakeOff() {
  m_timeStartJump = timeStartJump;
  // The wish to throw becomes this jump's order only if the CPU holds the ball at take-off.
  if (isBall) isPullBall = hasPullBall;
  isGround = false;
  isJump = false;
  isStartJump = true;
  if (Body) Body->SetVelocity({Body->Velocity().x, Force});
}

void AI::InAir() {
  isActiveHand = false;
  if (isJumpGround) return;
  // jump1 lasts until this timer drops below zero, whatever the velocity; only then do rising and
  // falling decide the state.
  if (m_timeStartJump >= 0) {
    CurrentState = CharacterState::jump1;
    m_timeStartJump -= StepSeconds();
    return;
  }
  // The body's velocity as set at take-off reads upward until the physics step has run.
  const float vy = Body ? Body->Velocity().y : 0;
  if (vy >= 0) {
    CurrentState = CharacterState::jump2;
    return;
  }
  // Reached only when falling, so the ball leaves after the peak. Clearing both pull flags limits
  // the order to one throw.
  if (isPullBall && isBall) {
    isBall = false;
    if (auto* match = scene().Service<MatchController>()) match->CpuThrowBall();
    isPullBall = false;
    hasPullBall = false;
  } else if (!isPullBall) {
    hasPullBall = false;
  }
  CurrentState = CharacterState::jump3;
}

// ---------------------------------------------------------------- animation

void AI::OnComplete(engine::TrackEntry& entry) {
  // These flags keep Move from replacing the swing or throw state, so they must be cleared when
  // the animation completes.
  if (entry.Name() == "swing") isActiveHand = false;
  else if (entry.Name() == "throw1") isJumpGround = false;
}

void AI::OnEvent(engine::TrackEntry& entry, const engine::AnimationEvent& event) {
  if (entry.Name() == "swing" && event.name == "atk") {
    if (BoxHurt) BoxHurt->SetActive(true);
    canHurt = true;
  } else if (entry.Name() == "throw1" && event.name == "move") {
    if (Body) Body->SetVelocity({Body->Velocity().x, ForceJumpOnGround});
  } else if (entry.Name() == "throw1" && event.name == "atk" && isBall) {
    // The isBall check above means a ball knocked away during the wind-up is not thrown.
    if (auto* match = scene().Service<MatchController>()) match->CpuThrowBall();
  }
}

}  // namespace hoopduel
