// The CPU's swing hit box: the player it catches runs the named timed action (the stun that knocks the ball
// loose).
#pragma once

#include "actors/sensors/contact_sensor.hpp"

namespace hoopduel {

class CpuSwingHitBox : public ContactSensor {
 public:
  void OnEnterZone(engine::Collider2D& other) override;
};

}  // namespace hoopduel
