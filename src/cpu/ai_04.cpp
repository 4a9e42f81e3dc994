/*
 * Steers a CPU level that reacts to positions and fixed waits instead of AI_01's random ones. Its
 * holder triggers run the AI_01 versions first and then show or hide the protect zone, which is on
 * only after the protect trigger.
 */
#include "cpu/ai_04.hpp"

#include "actors/player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace hoopduel {
namespace {

constexpr int kBlockReach = 4;       // slots within which a ground shot of the player draws a jump
constexpr int kJumpLeftSpread = 2;   // ball and player further apart than this: the left jump goes
constexpr int kReleaseBeforeSlot = 3;

}  // namespace

std::vector<AI::Tunable> AI_04::Tunables() {
  std::vector<Tunable> tunables = AI_01::Tunables();
  tunables.push_back(Number("blockDelay", blockDelay));
  tunables.push_back(Number("blockRepeat", blockRepeat));
  return tunables;
}

void AI_04::OnMoveToBall() {
  if (!Ball) return;
  // A predicted point beyond the court is pulled to the nearest end slot, so slot -2 becomes 0.
  const int target = std::clamp(SlotOfX(Ball->PredictedGroundPoint.x), 0, CourtSlots);
  MoveToPos(target);
}

void AI_04::OnMoveProtectHoop() { MoveToPos(BallSlot()); }

void AI_04::OnJumpLeft() {
  // Ball in slot 7 and player in slot 4 are 3 apart, so the CPU jumps; at 2 apart it jumps only if
  // the player is in the air.
  if (std::abs(BallSlot() - PlayerSlot()) > kJumpLeftSpread || PlayerInAir()) {
    isJump = true;
    MoveLeft();
  }
  if (CourtSlot < kReleaseBeforeSlot) isPullBall = true;
}

void AI_04::OnTriggerMoveToPlayer() { delayMove = blockDelay; }

void AI_04::OnMoveToPlayer() {
  const float x = transform().Position().x;
  // Without a rival the two positions are equal, and the CPU stops.
  const float playerX = Rival ? Rival->transform().Position().x : x;
  if (playerX == x) Stop();
  else if (playerX > x) MoveRight();
  else MoveLeft();
  if (SlotsToPlayer() > kBlockReach) return;
  // Unlike in AI_01, the wait runs down whether or not the player shoots. Once below zero it stays
  // there until a throw1 within reach triggers the jump.
  if (delayMove >= 0) {
    delayMove -= StepSeconds();
  } else if (PlayerPlays(CharacterState::throw1)) {
    isJump = true;
    MoveRight();
    delayMove = blockRepeat;
  }
}

void AI_04::ShowProtectZone(bool on) {
  if (Box_Protect_Ball) Box_Protect_Ball->SetActive(on);
}

void AI_04::OnTriggerStatusMoveCatchBall() {
  AI_01::OnTriggerStatusMoveCatchBall();
  ShowProtectZone(false);
}

void AI_04::OnTriggerCpuHaveBall() {
  AI_01::OnTriggerCpuHaveBall();
  ShowProtectZone(false);
}

void AI_04::OnTriggerPlayerHaveBall() {
  AI_01::OnTriggerPlayerHaveBall();
  ShowProtectZone(false);
}

void AI_04::OnTriggerStatusMoveProtectBall() {
  AI_01::OnTriggerStatusMoveProtectBall();
  ShowProtectZone(true);
}

}  // namespace hoopduel
