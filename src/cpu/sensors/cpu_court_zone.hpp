// A zone of the court that raises one of the CPU's sensor flags while the CPU stands in it (in shooting range,
// under its target hoop). It follows whichever CPU level is on court.
#pragma once

#include "actors/sensors/contact_sensor.hpp"

namespace hoopduel {

class CpuCourtZone : public ContactSensor {
 public:
  void Update() override;
  void OnEnterZone(engine::Collider2D& other) override;
  void OnLeaveZone(engine::Collider2D& other) override;
};

}  // namespace hoopduel
