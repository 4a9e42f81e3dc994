#include "cpu/ai_02.hpp"

#include "actors/player.hpp"
#include "engine/core/log.hpp"

namespace hoopduel {
namespace {

constexpr int kDefendAhead = 4;      // the defence keeps this many slots to the right of the player
constexpr int kPlayerDeepSlot = 5;   // a player this far from the right edge is met four slots ahead at once
constexpr int kCloseSlots = 2;       // this close, the defence steps behind the player instead
constexpr int kHoopSlot = 12;

}  // namespace

std::vector<AI::Tunable> AI_02::Tunables() {
  std::vector<Tunable> tunables = AI::Tunables();
  tunables.push_back(Number("chaseParameter", chaseParameter));
  tunables.push_back(Number("defendJumpEvery", defendJumpEvery));
  tunables.push_back(Number("hoopShotFromSlot", hoopShotFromSlot));
  return tunables;
}

void AI_02::Init() {
  Register(Key_Action_Move_Back_To, {Op(&AI_02::OnTriggerMoveBackTo), Op(&AI_02::OnStartMoveBackTo)});
  AI::Init();
}

void AI_02::OnTriggerMoveToPlayer() { Parameters = {chaseParameter, 0}; }

void AI_02::OnMoveToPlayer() {
  if (CourtSlot == PlayerSlot()) MoveLeft();
  else Stop();
}

void AI_02::OnTriggerMoveBackTo() {
  Parameters = {defendJumpEvery, 0};
}

void AI_02::OnStartMoveBackTo() {
  if (!isGround) return;
  const int player = PlayerSlot();
  int target = player - kDefendAhead;
  if (player < kPlayerDeepSlot && PlayerSide == SideOfPlayer::Right) {
    if (SlotsToPlayer() <= kCloseSlots) {
      target = player + 1;
    } else if (Parameters.size() >= 2) {  // only this move's own start gives the jump timer
      if (Parameters[1] > 0) {
        Parameters[1] -= StepSeconds();
      } else if (PlayerInAir()) {
        isJump = true;
        Parameters[1] = Parameters[0];
      }
    }
  }
  MoveToPos(target);
}

void AI_02::OnTriggerMoveToHoop() {
  isComplete = false;
  Parameters = {hoopShotFromSlot};
}

void AI_02::OnMoveToHoop() {
  MoveToPos(kHoopSlot);
  if (isComplete) return;
  if (!Parameters.empty() && static_cast<float>(CourtSlot) >= Parameters[0]) {
    isJumpGround = true;
    CurrentState = CharacterState::throw1;
  }
  isComplete = true;
}

}  // namespace hoopduel
