/*
 * Drives to the hoop with a jump chance rolled on entering a slot, and builds its action table in
 * layers over AI_01's. Init does not go through AI_05's Init, so the table function registers
 * catch-and-throw itself.
 */
#include "cpu/ai_06.hpp"

#include "actors/player.hpp"
#include "engine/core/random.hpp"

namespace hoopduel {
namespace {

constexpr int kFrontSlots = 3;  // the player nearer than this is "in front"
constexpr int kHoopSlot = 12;
constexpr std::size_t kCourtSlots = 13;
constexpr int kStandPastSlot = 10;  // a jump beyond this slot goes straight up
constexpr int kRightBeforeSlot = 6;  // before this slot it drifts right, from it on left
constexpr int kJumpLeftSpread = 2;
constexpr int kReleaseBeforeSlot = 4;

}  // namespace

std::vector<AI::Tunable> AI_06::Tunables() {
  std::vector<Tunable> tunables = AI_05::Tunables();
  tunables.push_back(Numbers("PerThrowBall", PerThrowBall, kCourtSlots));
  return tunables;
}

void AI_06::Init() {
  RegisterTable06();
  RegisterFlagsAndProcesses01();
  ReadScriptFile();
}

void AI_06::RegisterTable06() {
  RegisterTable01();
  // Retiming has to follow RegisterTable01, which puts the base entries in place.
  Retime(Key_Jump_Left, 0.8f);
  Retime(Key_Jump_Right, 0.8f);
  Retime(Key_Thrown_On_Ground, 0.35f);
  Retime(Key_Action_Jump_Throw_Ball, 0.85f);
  Register(Key_Action_Protect_Ball,
           {Op(&AI::OnTriggerMoveProtectHoop), Op(&AI::OnMoveProtectHoop), Op(&AI::OnEndProtectToHoop), 2.0f});
  Register(Key_Action_Catch_And_Throw,
           {Op(&AI_05::OnTriggerCatchAndThrow), Op(&AI_05::OnStartCatchAndThrow), CharacterAction::Operation{}, 1.0f});
}

void AI_06::GetStatus() {
  // Written before the inherited GetStatus, so that it runs with the flag already set; distances 0
  // to 2 give 1.
  SensorFlags[Key_Trigger_Front] = SlotsToPlayer() < kFrontSlots ? 1 : 0;
  AI_05::GetStatus();
}

void AI_06::OnMoveToHoop() {
  PosThrowCurr = CourtSlot;
  // An unchanged slot means no new roll, only driving on. Entering slot 4 gives a chance of 20, so
  // a roll of 15 jumps and drifts right; a jump from slot 8 drifts left, and one from slot 11 goes
  // straight up.
  if (PosThrowCurr == PosThrowPrevious) {
    MoveToPos(kHoopSlot);
  } else {
    const bool inTable = CourtSlot >= 0 && CourtSlot < static_cast<int>(PerThrowBall.size());
    const int chance = inTable ? PerThrowBall[static_cast<std::size_t>(CourtSlot)] : 0;
    if (random().Range(0, 100) < chance) {
      isJump = true;
      if (CourtSlot > kStandPastSlot) Stop();
      else if (CourtSlot < kRightBeforeSlot) MoveRight();
      else MoveLeft();
    }
  }
  PosThrowPrevious = PosThrowCurr;
}

// The assignment also clears isJump when ball and player are 2 slots apart or less.
void AI_06::OnTriggerJumpLeft() { isJump = std::abs(BallSlot() - PlayerSlot()) > kJumpLeftSpread; }

void AI_06::OnJumpLeft() {
  MoveLeft();
  if (CourtSlot < kReleaseBeforeSlot) isPullBall = true;
}

}  // namespace hoopduel
