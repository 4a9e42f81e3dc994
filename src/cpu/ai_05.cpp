/*
 * Adds a catch-and-throw action to AI_01 and a protect zone that each holder trigger switches
 * before running the AI_01 version. The action ends early through OnEndProtectToHoop when the
 * player gets the ball.
 */
#include "cpu/ai_05.hpp"

#include "actors/player.hpp"
#include "engine/core/game_object.hpp"

namespace hoopduel {

void AI_05::Start() {
  AI_01::Start();
  // Set after the base Start, so this value is the one that stands.
  delay = startDelay;
}

std::vector<AI::Tunable> AI_05::Tunables() {
  std::vector<Tunable> tunables = AI_01::Tunables();
  tunables.push_back(Number("startDelay", startDelay));
  return tunables;
}

void AI_05::Init() {
  Register(Key_Action_Catch_And_Throw, {Op(&AI_05::OnTriggerCatchAndThrow), Op(&AI_05::OnStartCatchAndThrow),
                                        Op(&AI::OnEndProtectToHoop), 0.6f});
  AI_01::Init();
}

void AI_05::OnMoveProtectHoop() { MoveToPos(BallSlot()); }

// Every timed action stops here, without its end operation.
void AI_05::OnEndProtectToHoop() { OnAction.Clear(); }

void AI_05::OnStartCatchAndThrow() {
  MoveToPos(BallSlot() - 1);
  if (isGround) isJump = true;
  isPullBall = true;
  // The call is virtual, so a higher level's override decides what stopping means.
  if (PlayerHoldsBall()) OnEndProtectToHoop();
}

void AI_05::ShowProtectZone(bool on) {
  // This is the level's own BoxProtectBall, not the Box_Protect_Ball inherited from AI_01, which
  // AI_04 switches.
  if (BoxProtectBall) BoxProtectBall->SetActive(on);
}

void AI_05::OnTriggerStatusMoveCatchBall() {
  ShowProtectZone(false);
  AI_01::OnTriggerStatusMoveCatchBall();
}

void AI_05::OnTriggerCpuHaveBall() {
  ShowProtectZone(false);
  AI_01::OnTriggerCpuHaveBall();
}

void AI_05::OnTriggerPlayerHaveBall() {
  ShowProtectZone(false);
  AI_01::OnTriggerPlayerHaveBall();
}

void AI_05::OnTriggerStatusMoveProtectBall() {
  ShowProtectZone(true);
  AI_01::OnTriggerStatusMoveProtectBall();
}

}  // namespace hoopduel
