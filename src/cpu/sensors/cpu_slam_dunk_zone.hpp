// A slam-dunk zone of the CPU: when the CPU's hand comes in with the ball, it may start the CPU's dunk effect
// and hand the CPU this zone's waypoints as its flight path.
#pragma once

#include <string>
#include <vector>

#include "actors/sensors/contact_sensor.hpp"

namespace hoopduel {

class CpuSlamDunkZone : public ContactSensor {
 public:
  bool active = false;                 // fire whatever the CPU's input key
  int ChancePercent = 100;                       // chance in percent
  std::vector<std::string> InputKeys;  // accepted CPU input keys
  std::string ActionKey;               // the CPU action to start

  void OnEnterZone(engine::Collider2D& other) override;
};

}  // namespace hoopduel
