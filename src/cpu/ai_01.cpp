/*
 * Runs one CPU opponent level on top of the AI base. Init fills the action table, then the sensor
 * flags and processors, and reads the script last. Each processor pairs a trigger, which here
 * predicts the ball's path and switches boxes, with a step that evaluates the situation. The moves
 * steer by court slots, which count up from the right edge, and ask for jumps and shots by raising
 * flags such as isJump.
 */
#include "cpu/ai_01.hpp"

#include "actors/player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"

namespace hoopduel {
namespace {

constexpr int kBlockReach = 3;        // slots within which a rising player draws a blocking jump
constexpr int kEarlyShotFromSlot = 2;  // a player at least this far up the court, not ahead: shoot at once

}  // namespace

void AI_01::Start() {
  AI::Start();
  if (Ball) Ball->UseHolderAndEdgeKey();
}

std::vector<AI::Tunable> AI_01::Tunables() {
  std::vector<Tunable> tunables = AI::Tunables();
  tunables.push_back(Number("delayTimeMove", delayTimeMove));
  return tunables;
}

void AI_01::Init() {
  RegisterTable01();
  RegisterFlagsAndProcesses01();
  ReadScriptFile();
}

void AI_01::RegisterTable01() {
  // The base table goes in first, because the entries below change it.
  RegisterBaseTable();
  Register(Key_Move_To_Hoop, {nullptr, Op(&AI::OnMoveToHoop)});
  Register(Key_Action_Protect_Ball, {Op(&AI::OnTriggerMoveProtectHoop), Op(&AI::OnMoveProtectHoop)});
}

void AI_01::RegisterFlagsAndProcesses01() {
  RegisterBaseFlags();
  RegisterFlags({Key_Trigger_Jump_Protect_Ball});
  Processors.emplace_back(Op(&AI_01::OnTriggerStatusMoveProtectBall), Op(&AI_01::ProcessProtectBall));
  // These point to virtual functions, so a higher level's override runs even though AI:: is named
  // here.
  Processors.emplace_back(Op(&AI::OnTriggerStatusMoveCatchBall), Op(&AI::ProcessStatus));
  Processors.emplace_back(Op(&AI::OnTriggerCpuHaveBall), Op(&AI::ProcessStatusCPUHaveBall));
  Processors.emplace_back(Op(&AI::OnTriggerPlayerHaveBall), Op(&AI::ProcessStatusPlayerHaveBall));
}

std::vector<AI::ScriptSectionReader> AI_01::ScriptLayout() {
  std::vector<ScriptSectionReader> layout = AI::ScriptLayout();
  // Section 0 only gets new three-character keys; the other base sections stay as they are, and
  // section 4 is appended.
  for (ScriptSectionReader& reader : layout)
    if (reader.section == 0) reader.keys = {"000", "001", "100", "101", "010", "011"};
  layout.push_back({4, LineReader(&AI_01::ReadProtectBallLine), {"0", "1"}, HasLine(ProtectBallTable)});
  return layout;
}

// ---------------------------------------------------------------- the protect processor

std::string AI_01::KeyCurrProtectBall() const {
  // The result has to be one of the keys listed for section 4 in ScriptLayout; having no ball
  // counts as "0".
  return Ball && Ball->PathCrossesCpuZone() ? "1" : "0";
}

void AI_01::ProcessProtectBall() {
  Evaluate(KeyCurrProtectBall(),
           {&ProtectBallTable, "protect (section 4)", true, false, true});
}

void AI_01::OnTriggerStatusMoveCatchBall() {
  if (Ball) Ball->PredictPathWhileProtecting();
  SwitchBoxes(true);
}

void AI_01::OnTriggerStatusMoveProtectBall() {
  // The prediction comes before the move, since OnMoveToBall is virtual and AI_04's version heads
  // for the predicted ground point.
  if (Ball) Ball->PredictPath();
  SwitchBoxes(true);
  OnMoveToBall();
}

void AI_01::SwitchBoxes(bool catching) {
  if (BoxAttack) BoxAttack->SetActive(false);
  if (BoxCatchBall) BoxCatchBall->SetActive(catching);
  OnActionTrigger.Clear();
}

// ---------------------------------------------------------------- moves

void AI_01::OnTriggerMoveToPlayer() { delayMove = random().Range(0.0f, delayTimeMove); }

void AI_01::OnMoveToPlayer() {
  MoveToPos3(PlayerSlot() - 1);
  const bool shooting = PlayerInAir() || (PlayerOnGround() && PlayerPlays(CharacterState::throw1));
  if (SlotsToPlayer() > kBlockReach || !shooting) return;
  // The countdown falls only while the player is shooting within reach. From 0.1 with steps of
  // 0.04 it goes 0.06, 0.02, -0.02, and the fourth call jumps.
  if (delayMove >= 0) {
    delayMove -= StepSeconds();
    return;
  }
  delayMove = random().Range(0.0f, delayTimeMove);
  isJump = true;
}

void AI_01::OnMoveProtectHoop() { MoveToPos01(BallSlot()); }

void AI_01::MoveToPos01(int target) {
  target = std::clamp(target, 0, CourtSlots);
  // Slots grow to the left: from slot 5, target 3 means MoveRight and target 8 means MoveLeft.
  if (CourtSlot == target) {
    Stop();
  } else if (CourtSlot > target) {
    MoveRight();
  } else {
    MoveLeft();
  }
}

void AI_01::OnMoveBackHaveBall() {
  if (!RetreatShotDue()) return;
  // The delay falls only while RetreatShotDue() holds. Before it runs out, a CPU in slot 4 still
  // shoots at once if the player is in slot 5, but not if he is in slot 3.
  if (moveBackShotDelay <= 0) {
    TakeRetreatShot();
    return;
  }
  moveBackShotDelay -= StepSeconds();
  // A player up the court and not ahead of it: the shot goes at once.
  if (PlayerSlot() >= CourtSlot && PlayerSlot() >= kEarlyShotFromSlot) {
    isJump = true;
    isMoveBackShotTaken = true;
    hasPullBall = true;
  }
}

}  // namespace hoopduel
