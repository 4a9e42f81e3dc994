// The CPU's catch box: while the ball is in it the CPU runs its catching trigger action (a swipe at the ball).
#pragma once

#include "actors/sensors/contact_sensor.hpp"

namespace hoopduel {

class CpuCatchZone : public ContactSensor {
 public:
  void OnEnterZone(engine::Collider2D& other) override;
  void OnLeaveZone(engine::Collider2D& other) override;
};

}  // namespace hoopduel
