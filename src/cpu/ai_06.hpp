// The CPU level AI_06 (built on AI_05): a shot chance for every court slot rolled as it drives to the hoop,
// the "in front" flag taken from the distance to the player instead of the sensor, and quicker jumps and
// throws in its table.
#pragma once

#include <vector>

#include "cpu/ai_05.hpp"

namespace hoopduel {

class AI_06 : public AI_05 {
 public:
  // The jump chance in percent on entering each court slot 0 to 12; a slot outside the table never jumps.
  std::vector<int> PerThrowBall{100, 60, 40, 30, 20, 10, 5, 5, 5, 5, 5, 5, 5};
  int PosThrowCurr = 0;
  int PosThrowPrevious = 0;

  void Init() override;
  std::vector<Tunable> Tunables() override;

  void GetStatus() override;
  void OnMoveToHoop() override;
  void OnTriggerJumpLeft() override;
  void OnJumpLeft() override;

 protected:
  void RegisterTable06();
};

}  // namespace hoopduel
