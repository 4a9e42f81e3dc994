// The player's swing hit box: a CPU that walks into it while the swing is live (the owner's canHurt) gets the
// sensor's effect action (a stun).
#pragma once

#include "actors/sensors/contact_sensor.hpp"

namespace hoopduel {

class PlayerSwingBox : public ContactSensor {
 public:
  void OnEnterZone(engine::Collider2D& other) override;
};

}  // namespace hoopduel
