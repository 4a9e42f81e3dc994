// The CPU level AI_07 (built on AI_06) and the base of the last two levels: a sub-action slot that holds a
// short move in place of a tick's main part, with a block that shadows the player's shot, a jump back from
// his swing, a jump that follows the ball and (for levels that register it) a steal.
#pragma once

#include "cpu/ai_06.hpp"
#include "engine/core/event.hpp"

namespace hoopduel {

class AI_07 : public AI_06 {
 public:
  static constexpr const char* Key_Action_Jump_Direct = "Jump_Direct";
  static constexpr const char* Key_Action_Block_Ball = "Action_Block_Ball";
  static constexpr const char* Key_Action_Jump_Throw_Back = "Action_Jump_Throw_Back";

  engine::Event<> SubAction;   // the sub-action
  float subActionSeconds = 0;  // seconds the sub-action still holds
  float timeDelay = 0;         // jump cool-down of the block and steal ticks

  // Seconds: the block's jump cool-down far from the player, the chase's jump wait, how long the jump back,
  // the block's hold and its move-and-jump last, and the steal's jump cool-down.
  float blockJumpEvery = 0.55f;
  float chaseJumpWait = 0.12f;
  float jumpBackHold = 0.3f;
  float blockHold = 0.55f;
  float moveAndJumpHold = 1;
  float stealJumpEvery = 0.4f;

  void Init() override;
  std::vector<Tunable> Tunables() override;

  void OnMoveToHoop() override;
  void OnMoveToPlayer() override;
  void OnJumpLeft() override;
  void OnJumpRight() override;

  void OnActionJumpFollowDirect() { isJump = true; }
  void OnTriggerActionJumpFollowDirect();
  void OnEndActionJumpFollowDirect();
  void OnTriggerJumpThrowBack() {}
  void OnJumpThrowBack();
  void OnTriggerBlockPlayerThrow();
  void OnEndBlockPlayerThrow();
  void OnTriggerStealBall();

  virtual void OnStartTriggerStealBall();
  virtual void OnStartBlockPlayerThrow();

 protected:
  void RegisterTable07();
  // While a sub-action holds: counts its time down, runs it and says so (the tick's main part is skipped).
  // Once its time is used up: clears it and says no.
  bool HoldSubAction();
  void SetSubAction(std::function<void()> operation, float seconds);
  // The sub-actions: hold the current move flags, or follow the player and jump at his shot.
  static void Hold() {}
  void MoveAndJump();
  // Jumps when the cool-down has run out and starts it again; otherwise counts it down.
  void JumpCoolDown(float seconds);
  // The player does not hold the ball: the situation is looked at again.
  void ReleaseWhenPlayerLosesBall();
  bool PlayerMoves() const;
};

}  // namespace hoopduel
