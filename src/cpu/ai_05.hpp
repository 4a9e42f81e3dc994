// The CPU level AI_05 (built on AI_01): a catch-and-throw action that runs under the ball and jumps to tip it
// on, a protect move that stops every timed action when it ends, and its own protect zone switched with the
// ball's holder.
#pragma once

#include "cpu/ai_01.hpp"

namespace hoopduel {

class AI_05 : public AI_01 {
 public:
  static constexpr const char* Key_Action_Catch_And_Throw = "Key_Catch_And_Throw";

  engine::GameObject* BoxProtectBall = nullptr;
  float startDelay = 0.3f;  // the swing cool-down a new CPU of this level starts with

  void Start() override;
  void Init() override;
  std::vector<Tunable> Tunables() override;

  void OnMoveProtectHoop() override;
  void OnEndProtectToHoop() override;

  void OnTriggerStatusMoveCatchBall() override;
  void OnTriggerCpuHaveBall() override;
  void OnTriggerPlayerHaveBall() override;
  void OnTriggerStatusMoveProtectBall() override;

  virtual void OnTriggerCatchAndThrow() {}
  virtual void OnStartCatchAndThrow();

  void MoveToPos(int target) { MoveToPos3(target); }

 private:
  void ShowProtectZone(bool on);
};

}  // namespace hoopduel
