// A character's catch zone: a trigger area on the character that hands it the free ball when the ball comes
// into reach, and sounds "Catch" whether or not the ball could be taken. A ball that came in while held (or left
// a hand inside the zone) and then lies on the floor within reach is taken too: otherwise it would never come in.
#pragma once

#include "actors/sensors/contact_sensor.hpp"

namespace hoopduel {

class Ball;

class BallCatchZone : public ContactSensor {
 public:
  void OnEnterZone(engine::Collider2D& other) override;
  void OnLeaveZone(engine::Collider2D& other) override;
  void FixedUpdate() override;

 private:
  Ball* inside_ = nullptr;  // the ball while it is in the zone
};

}  // namespace hoopduel
