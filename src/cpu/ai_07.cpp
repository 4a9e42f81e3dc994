/*
 * Plays a CPU level that blocks, steals and jumps back by means of a timed sub-action. While a
 * sub-action is held, the block and jump-back moves make no new decision, but they still check on
 * each call whether the ball has changed hands. When a move is over, it raises changeStatus and
 * clears either the current key or the running action. Blocking and stealing share one jump
 * cool-down, timeDelay.
 */
#include "cpu/ai_07.hpp"

namespace hoopduel {
namespace {

constexpr int kBlockFarSlots = 6;  // from here on the block only follows and jumps on its cool-down
constexpr int kStealReach = 3;
constexpr int kJumpBackSlot = 11;
constexpr int kStealRetreatSlot = 1;

}  // namespace

std::vector<AI::Tunable> AI_07::Tunables() {
  std::vector<Tunable> tunables = AI_06::Tunables();
  // The pairs carry pointers, so Number is given the field itself and not a copy in the pair. The
  // fields must share one type for the braced list to compile.
  for (auto [name, field] : {std::pair{"blockJumpEvery", &blockJumpEvery}, std::pair{"chaseJumpWait", &chaseJumpWait},
                             std::pair{"jumpBackHold", &jumpBackHold}, std::pair{"blockHold", &blockHold},
                             std::pair{"moveAndJumpHold", &moveAndJumpHold},
                             std::pair{"stealJumpEvery", &stealJumpEvery}})
    tunables.push_back(Number(name, *field));
  return tunables;
}

void AI_07::Init() {
  RegisterTable07();
  RegisterFlagsAndProcesses01();
  ReadScriptFile();
}

void AI_07::RegisterTable07() {
  // Level 06's table comes first, because the calls below replace some of its times and its
  // protect entry.
  RegisterTable06();
  for (const char* name : {Key_Jump_Straight, Key_Jump_Left, Key_Jump_Right, Key_Thrown_On_Ground}) Retime(name, 0.5f);
  Retime(Key_Action_Jump_Throw_Ball, 0.75f);
  Register(Key_Action_Protect_Ball, {Op(&AI::OnTriggerMoveProtectHoop), Op(&AI::OnMoveProtectHoop)});
  // Despite its name, OnTriggerActionJumpFollowDirect stands in the second place, where the other
  // entries have their repeated move.
  Register(Key_Action_Jump_Direct, {Op(&AI_07::OnActionJumpFollowDirect), Op(&AI_07::OnTriggerActionJumpFollowDirect),
                                    Op(&AI_07::OnEndActionJumpFollowDirect), 0.5f});
  Register(Key_Action_Jump_Throw_Back,
           {Op(&AI_07::OnTriggerJumpThrowBack), Op(&AI_07::OnJumpThrowBack), CharacterAction::Operation{}, 1.0f});
  Register(Key_Action_Block_Ball, {Op(&AI_07::OnTriggerBlockPlayerThrow), Op(&AI_07::OnStartBlockPlayerThrow),
                                   Op(&AI_07::OnEndBlockPlayerThrow), 1.0f});
}

// ---------------------------------------------------------------- the sub-action slot

bool AI_07::HoldSubAction() {
  // Returns true while the hold lasts, so callers can skip their own choice. A hold of 0.05 with
  // steps of 0.02 covers three calls; the fourth clears the operation and returns false.
  if (subActionSeconds > 0) {
    subActionSeconds -= StepSeconds();
    if (!SubAction.Empty()) SubAction.Invoke();
    return true;
  }
  SubAction.Clear();
  return false;
}

void AI_07::SetSubAction(std::function<void()> operation, float seconds) {
  // Callers get here only after HoldSubAction has returned false and cleared the slot, so the new
  // operation is the only one in it.
  SubAction.Add(this, std::move(operation));
  subActionSeconds = seconds;
}

void AI_07::MoveAndJump() {
  MoveToPos(PlayerSlot() - 1);
  if (PlayerInAir() || PlayerPlays(CharacterState::throw1)) isJump = true;
}

void AI_07::JumpCoolDown(float seconds) {
  // Zero still counts as waiting: after a reset to 0 the first call only subtracts, and the second
  // one jumps.
  if (timeDelay < 0) {
    isJump = true;
    timeDelay = seconds;
  } else {
    timeDelay -= StepSeconds();
  }
}

void AI_07::ReleaseWhenPlayerLosesBall() {
  if (PlayerHoldsBall()) return;
  changeStatus = true;
  KeyActionCurr.clear();
}

bool AI_07::PlayerMoves() const { return PlayerMovesRight() || PlayerMovesLeft(); }

// ---------------------------------------------------------------- moves

void AI_07::OnMoveToHoop() {
  AI_06::OnMoveToHoop();
  if (isBall) return;
  changeStatus = true;
  KeyActionCurr.clear();
}

void AI_07::OnMoveToPlayer() {
  // While the player stands without throwing, the CPU follows one slot to his right and the jump
  // wait is frozen. It runs down only when he is in the air or throws.
  if (PlayerOnGround() && !PlayerPlays(CharacterState::throw1)) {
    MoveToPos(PlayerSlot() - 1);
    return;
  }
  if (delayMove >= 0) {
    delayMove -= StepSeconds();
  } else {
    isJump = true;
    delayMove = chaseJumpWait;
  }
  Stop();
}

// Both side jumps follow the ball's slot, so the real direction can be either way.
void AI_07::OnJumpLeft() { MoveToPos(BallSlot()); }

void AI_07::OnJumpRight() { MoveToPos(BallSlot()); }

void AI_07::OnTriggerActionJumpFollowDirect() {
  MoveToPos(BallSlot());
  // Following ends as soon as isBall is set, without waiting for the action's time.
  if (!isBall) return;
  changeStatus = true;
  OnAction.Clear();
}

void AI_07::OnEndActionJumpFollowDirect() {
  changeStatus = true;
  OnAction.Clear();
}

void AI_07::OnJumpThrowBack() {
  if (!HoldSubAction()) {
    if (PlayerPlays(CharacterState::swing)) {
      isJump = true;
      MoveRight();
      // The hold keeps the next calls from steering back to slot 11 during the jump to the right.
      SetSubAction(Hold, jumpBackHold);
    } else {
      MoveToPos(kJumpBackSlot);
    }
  }
  // Checked during a hold too, so losing the ball ends the move at once.
  if (isBall) return;
  changeStatus = true;
  OnAction.Clear();
}

// ---------------------------------------------------------------- block

void AI_07::OnTriggerBlockPlayerThrow() {
  SubAction.Clear();
  // Clearing the time as well lets the first block call decide at once instead of sitting out an
  // old hold.
  subActionSeconds = 0;
}

void AI_07::OnEndBlockPlayerThrow() {
  changeStatus = true;
  KeyActionCurr.clear();
}

void AI_07::OnStartBlockPlayerThrow() {
  if (!HoldSubAction()) {
    const int player = PlayerSlot();
    MoveToPos(player - 1);
    // CPU in slot 9 and player in slot 3 are 6 apart, so the block only follows and jumps on the
    // cool-down. At 5 apart the player's side and rise decide.
    if (SlotsToPlayer() >= kBlockFarSlots) {
      JumpCoolDown(blockJumpEvery);
    } else if (PlayerSide != SideOfPlayer::Right) {
      SetSubAction([this] { MoveAndJump(); }, moveAndJumpHold);
    } else if (PlayerRises()) {
      // Shadow the shot: under a moving player, still under a standing one.
      SetSubAction(Hold, blockHold);
      if (PlayerMoves()) MoveToPos(player);
      else Stop();
    }
  }
  ReleaseWhenPlayerLosesBall();
}

// ---------------------------------------------------------------- steal

void AI_07::OnTriggerStealBall() {
  // Stealing starts with a fresh cool-down, while blocking carries on with whatever is left in it.
  timeDelay = 0;
  SubAction.Clear();
}

void AI_07::OnStartTriggerStealBall() {
  if (HoldSubAction()) return;
  // The CPU keeps closing in until the player is within 3 slots, on its right and off the ground;
  // only then does it retreat or jump.
  if (SlotsToPlayer() > kStealReach || PlayerSide != SideOfPlayer::Right || PlayerOnGround()) MoveToPos(PlayerSlot());
  else if (isMoveLeft)
    MoveToPos(kStealRetreatSlot);
  else
    JumpCoolDown(stealJumpEvery);
}

}  // namespace hoopduel
