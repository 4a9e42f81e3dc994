// The CPU level AI_04 (built on AI_01): it runs for the ball's fixed landing point rather than the ball, keeps
// with the player by his exact position and jumps at his ground shots, and switches its protect zone with the
// ball's holder.
#pragma once

#include "cpu/ai_01.hpp"

namespace hoopduel {

class AI_04 : public AI_01 {
 public:
  float blockDelay = 0.5f;   // the wait before the first blocking jump of a chase
  float blockRepeat = 0.6f;  // the wait after each one

  AI_04() { delayTimeMove = 0.5f; }
  std::vector<Tunable> Tunables() override;

  void OnMoveToBall() override;
  void OnMoveProtectHoop() override;
  void OnTriggerMoveProtectHoop() override {}
  void OnEndProtectToHoop() override {}
  void OnTriggerJumpLeft() override {}
  void OnJumpLeft() override;
  void OnTriggerMoveToPlayer() override;
  void OnMoveToPlayer() override;

  void OnTriggerStatusMoveCatchBall() override;
  void OnTriggerCpuHaveBall() override;
  void OnTriggerPlayerHaveBall() override;
  void OnTriggerStatusMoveProtectBall() override;

  void MoveToPos(int target) { MoveToPos01(target); }

 private:
  void ShowProtectZone(bool on);
};

}  // namespace hoopduel
