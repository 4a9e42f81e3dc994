/*
 * Picks a steal move from the player's distance, side and motion in ticks where no sub-action
 * holds, and ends the steal once he no longer has the ball.
 */
#include "cpu/cpu_08.hpp"

namespace hoopduel {
namespace {

constexpr int kStealFarSlots = 5;

}  // namespace

std::vector<AI::Tunable> CPU_08::Tunables() {
  std::vector<Tunable> tunables = AI_07::Tunables();
  tunables.push_back(Number("moveBackHold", moveBackHold));
  return tunables;
}

void CPU_08::OnMoveBackWhenPlayerIsJump() {
  MoveToPos(PlayerSlot() - 1);
  if (PlayerInAir()) JumpCoolDown(stealJumpEvery);
}

void CPU_08::OnStartTriggerStealBall() {
  if (!HoldSubAction()) {
    const int player = PlayerSlot();
    if (SlotsToPlayer() >= kStealFarSlots) {
      MoveToPos(player - 1);
    } else if (PlayerSide != SideOfPlayer::Right || PlayerSettled()) {
      MoveToPos(player - 1);
      if (PlayerRises()) JumpCoolDown(stealJumpEvery);
    } else if (PlayerMovesLeft()) {
      MoveToPos(player + 1);
    } else {
      BackOffWhilePlayerJumps();
    }
  }
  // Runs even while a sub-action holds, so a lost ball ends the steal without waiting out
  // moveBackHold.
  if (PlayerHoldsBall()) return;
  changeStatus = true;
  OnAction.Clear();
}

}  // namespace hoopduel
