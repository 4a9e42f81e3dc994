// The player's swing hit box: a rival that walks into it while the swing is live (the owner's canHurt) is
// stunned: a CPU by the sensor's effect action, the other human by his own "Stun".
#pragma once

#include "actors/sensors/contact_sensor.hpp"

namespace hoopduel {

class PlayerSwingBox : public ContactSensor {
 public:
  const char* rivalTag = "AI";  // the rival's body tag: "AI" for the right half, "Player" for the left

  void OnEnterZone(engine::Collider2D& other) override;
};

}  // namespace hoopduel
