// A zone of the CPU that the ball's fall-prediction markers are checked against: a marker inside flags itself
// (so the ball can tell its path crosses a CPU zone) and raises the zone's sensor flag on the CPU.
#pragma once

#include "actors/sensors/contact_sensor.hpp"

namespace hoopduel {

class PredictionZone : public ContactSensor {
 public:
  bool Active_1 = false;  // the box is live only while the CPU is within the first two court slots
  bool Active = false;    // entering markers are ignored (leaving ones still restore the flag)
  engine::Collider2D* box = nullptr;

  void Start() override;
  void Update() override;
  void OnEnterZone(engine::Collider2D& other) override;
  void OnLeaveZone(engine::Collider2D& other) override;
};

}  // namespace hoopduel
