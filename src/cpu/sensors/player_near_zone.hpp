// A zone on the CPU that raises one of its sensor flags while the player stands in it (in front of the CPU,
// behind it).
#pragma once

#include "actors/sensors/contact_sensor.hpp"

namespace hoopduel {

class PlayerNearZone : public ContactSensor {
 public:
  void Start() override;
  void OnEnterZone(engine::Collider2D& other) override;
  void OnLeaveZone(engine::Collider2D& other) override;
};

}  // namespace hoopduel
