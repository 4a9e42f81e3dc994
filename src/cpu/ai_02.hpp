// The CPU level AI_02: the base level's keys and four-section script, plus a defending move that keeps four
// slots ahead of the player (jumping with him now and then), a chase that only sidesteps, and a drive to the
// hoop that takes a ground shot at once when it starts far enough out.
#pragma once

#include <vector>

#include "cpu/ai.hpp"

namespace hoopduel {

class AI_02 : public AI {
 public:
  static constexpr const char* Key_Action_Move_Back_To = "OnActionMoveBackToDefend";

  std::vector<float> Parameters;  // the parameters of the current move
  bool isComplete = false;        // the drive to the hoop has had its first tick

  // What the three moves start with: the chase's parameters, the defence's jump interval, and the slot from
  // which the drive to the hoop shoots at once.
  float chaseParameter = 2;
  float defendJumpEvery = 0.5f;
  float hoopShotFromSlot = 7;

  void Init() override;
  std::vector<Tunable> Tunables() override;

  void OnTriggerMoveToPlayer() override;
  void OnMoveToPlayer() override;
  void OnTriggerMoveToHoop() override;
  void OnMoveToHoop() override;

  virtual void OnTriggerMoveBackTo();
  virtual void OnStartMoveBackTo();

  void MoveToPos(int target) { MoveToPos3(target); }
};

}  // namespace hoopduel
