// The CPU level CPU_09, the last of the chain (built on CPU_08): a block and a steal that run as continuous
// moves, a fresh pick in every step while the player holds the ball, and constant keys for the player-has-ball
// and protect sections (a script needs only key "1" there).
#pragma once

#include <string>

#include "cpu/cpu_08.hpp"

namespace hoopduel {

class CPU_09 : public CPU_08 {
 public:
  static constexpr const char* Key_Jump_To_Hoop = "JumpToHoop";
  static constexpr const char* Key_Jump_Throw_Back = "JumpThrowBack";
  static constexpr const char* Key_Steal_Ball = "StealBall";

  float blockShotHold = 0.3f;  // the hold while the player rises close by

  void Init() override;
  std::vector<Tunable> Tunables() override;

  void OnMoveToHoop() override;
  void OnStartTriggerStealBall() override;
  void OnStartBlockPlayerThrow() override;
  std::string KeyCurr_Player_Have_Ball() const override { return "1"; }
  std::string KeyCurrProtectBall() const override { return Ball ? "1" : "0"; }
  void ProcessStatusPlayerHaveBall() override;

 protected:
  std::vector<ScriptSectionReader> ScriptLayout() override;
};

}  // namespace hoopduel
