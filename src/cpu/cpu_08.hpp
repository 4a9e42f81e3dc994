// The CPU level CPU_08 (built on AI_07, with AI_07's table): a quicker swing at the start and a steal tick of
// its own that backs off when the player jumps (it only runs under a table that registers "StealBall").
#pragma once

#include "cpu/ai_07.hpp"

namespace hoopduel {

class CPU_08 : public AI_07 {
 public:
  float moveBackHold = 0.5f;  // how long the back-off sub-action lasts

  CPU_08() { startDelay = 0.2f; }
  std::vector<Tunable> Tunables() override;

  void OnStartTriggerStealBall() override;
  // The back-off while the player jumps: keep one slot ahead of him, jump with him on the cool-down.
  void OnMoveBackWhenPlayerIsJump();

 protected:
  // The player stands on the ground and starts neither a shot nor a jump.
  bool PlayerSettled() const { return PlayerOnGround() && !PlayerRises(); }
  void BackOffWhilePlayerJumps() { SetSubAction([this] { OnMoveBackWhenPlayerIsJump(); }, moveBackHold); }
};

}  // namespace hoopduel
