// The CPU's attack box: while the player is in it the CPU runs its swing trigger action.
#pragma once

#include "actors/sensors/contact_sensor.hpp"

namespace hoopduel {

class CpuAttackZone : public ContactSensor {
 public:
  void OnEnterZone(engine::Collider2D& other) override;
  void OnLeaveZone(engine::Collider2D& other) override;
};

}  // namespace hoopduel
