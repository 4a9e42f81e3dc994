// A slam-dunk zone of the CPU: when the CPU's hand comes in with the ball, it may start the CPU's dunk effect
// and hand the CPU this zone's waypoints as its flight path.
#pragma once

#include <string>
#include <vector>

#include "actors/sensors/check.hpp"

namespace hoopduel {

class CheckSlampDunkCPU : public Check {
 public:
  bool active = false;                 // fire whatever the CPU's input key
  int Per = 100;                       // chance in percent
  std::vector<std::string> KeyActive;  // accepted CPU input keys
  std::string KeyAciton;               // the CPU action to start

  void CheckKey(engine::Collider2D& other) override;
};

}  // namespace hoopduel
