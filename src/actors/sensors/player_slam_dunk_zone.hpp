// A slam-dunk zone of the player: armed while the player's hand is inside it, and, when the player asks for
// it in the air with the ball, the start of the "SlampDunk" flight along the zone's waypoints.
#pragma once

#include <string>
#include <vector>

#include "actors/sensors/contact_sensor.hpp"

namespace hoopduel {

class PlayerSlamDunkZone : public ContactSensor {
 public:
  std::vector<std::string> InputKeys;  // input keys that arm the zone
  bool Armed = false;                  // armed
  bool Active = false;                 // arm whatever the input key
  int ChancePercent = 100;                       // arming chance, percent
  const char* handTag = "Hand";                  // the tag of its player's hand point

  // A hand coming in may arm the zone (when the player runs no timed action and his input key fits); leaving
  // always disarms it.
  void OnEnterZone(engine::Collider2D& other) override;
  void OnLeaveZone(engine::Collider2D& other) override;
  // Starts the player's slam dunk and hands him this zone's waypoints, in hierarchy order.
  void StartSlamDunk();
};

}  // namespace hoopduel
