// A part of a hoop that tells the hoop's sensor when the ball comes into it (trigger or touch) and when it
// leaves again, by the zone's key ("Global", "Basket_1", "Basket_2", "Coll_2", "Reset").
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace hoopduel {

class HoopSensor;

class HoopZone : public engine::Component {
 public:
  HoopSensor* OwnerHoop = nullptr;
  std::string key;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace hoopduel
