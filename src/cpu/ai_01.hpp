// The CPU level AI_01 and the base of every higher level: a fifth script section read by a protect processor,
// the three-character ball-holder key (is the ball near the right edge), blocking jumps while chasing the
// player, a protect move that follows the ball, and a retreat with the ball that shoots early when it can.
#pragma once

#include <string>
#include <vector>

#include "cpu/ai.hpp"

namespace hoopduel {

class AI_01 : public AI {
 public:
  static constexpr const char* Key_Trigger_Jump_Protect_Ball = "Key_Trigger_Protect_Ball";

  float delayMove = 0;          // countdown to the next blocking jump
  float delayTimeMove = 0.2f;   // upper bound of that countdown's random draw
  KeyTable ProtectBallTable;
  engine::GameObject* Box_Protect_Ball = nullptr;

  void Start() override;
  void Init() override;
  std::vector<Tunable> Tunables() override;

  void OnTriggerMoveToPlayer() override;
  void OnMoveToPlayer() override;
  void OnTriggerMoveProtectHoop() override {}
  void OnMoveProtectHoop() override;
  void OnMoveBackHaveBall() override;
  void OnTriggerStatusMoveCatchBall() override;

  virtual void OnTriggerStatusMoveProtectBall();
  virtual std::string KeyCurrProtectBall() const;

  void ProcessProtectBall();
  void MoveToPos01(int target);

 protected:
  std::vector<ScriptSectionReader> ScriptLayout() override;
  void ReadProtectBallLine(std::string_view line) { AddEntryLine(ProtectBallTable, line); }
  // The table of this level (the base table with its changes), for the levels that change it further.
  void RegisterTable01();
  // The sensor flags and the four-entry process list every level from here on uses.
  void RegisterFlagsAndProcesses01();
  // The holder triggers as this level has them, for levels that wrap them.
  void SwitchBoxes(bool catching);
};

}  // namespace hoopduel
