/*
 * Chooses block and steal moves from the player's distance, side and motion. Each tick first lets
 * a running sub-action finish through HoldSubAction, and only a free slot leads to a new choice,
 * which may fill the slot again. While the player holds the ball, the holder trigger runs on a
 * change and an action is picked on every call.
 */
#include "cpu/cpu_09.hpp"

#include "engine/core/log.hpp"

namespace hoopduel {
namespace {

constexpr int kStealFarSlots = 4;
constexpr int kBlockFarSlots = 6;

}  // namespace

std::vector<AI::Tunable> CPU_09::Tunables() {
  std::vector<Tunable> tunables = CPU_08::Tunables();
  tunables.push_back(Number("blockShotHold", blockShotHold));
  return tunables;
}

void CPU_09::Init() {
  RegisterTable07();
  // The pointers name AI_07, but the start methods are virtual, so the calls reach this class's
  // overrides.
  Register(Key_Action_Block_Ball, {Op(&AI_07::OnTriggerBlockPlayerThrow), Op(&AI_07::OnStartBlockPlayerThrow)});
  Register(Key_Steal_Ball, {Op(&AI_07::OnTriggerStealBall), Op(&AI_07::OnStartTriggerStealBall)});
  RegisterFlagsAndProcesses01();
  ReadScriptFile();
}

std::vector<AI::ScriptSectionReader> CPU_09::ScriptLayout() {
  std::vector<ScriptSectionReader> layout = CPU_08::ScriptLayout();
  for (ScriptSectionReader& reader : layout)
    if (reader.section == 3 || reader.section == 4) reader.keys = {"1"};
  return layout;
}

void CPU_09::ProcessStatusPlayerHaveBall() {
  const std::string key = KeyCurr_Player_Have_Ball();
  KeyActionCurr = key;
  if (changeStatus) {
    RunHolderTrigger();
    changeStatus = false;
  }
  Pick(key, {&PlayerHasBallTable, "player has the ball (section 3)", false, false});
  KeyActionPrevious = KeyActionCurr;
}

void CPU_09::OnMoveToHoop() {
  AI_07::OnMoveToHoop();
  if (PlayerHoldsBall()) changeStatus = true;
}

void CPU_09::OnStartTriggerStealBall() {
  if (HoldSubAction()) return;
  const int player = PlayerSlot();
  // Four slots still counts as near, because the test is strictly greater; from five on the CPU
  // just closes in.
  if (SlotsToPlayer() > kStealFarSlots || PlayerSide != SideOfPlayer::Right) MoveToPos(player - 1);
  else if (PlayerSettled())
    MoveToPos(player);
  else if (PlayerMovesLeft())
    MoveToPos(player + 1);
  else
    BackOffWhilePlayerJumps();
}

void CPU_09::OnStartBlockPlayerThrow() {
  if (HoldSubAction()) return;
  const int player = PlayerSlot();
  MoveToPos(player - 1);
  if (SlotsToPlayer() >= kBlockFarSlots) {
    JumpCoolDown(stealJumpEvery);
  } else if (PlayerSide != SideOfPlayer::Right) {
    SetSubAction([this] { MoveAndJump(); }, moveAndJumpHold);
  } else if (PlayerMovesRight()) {
    if (PlayerRises()) JumpCoolDown(stealJumpEvery);
  } else if (!PlayerMovesLeft() && PlayerRises()) {
    // HoldSubAction has just cleared the slot, so setting the time alone keeps the move chosen
    // above for blockShotHold seconds with no operation to run.
    subActionSeconds = blockShotHold;
    JumpCoolDown(stealJumpEvery);
  }
}

}  // namespace hoopduel
