// A slam-dunk zone of the player: armed while the player's hand is inside it, and, when the player asks for
// it in the air with the ball, the start of the "SlampDunk" flight along the zone's waypoints.
#pragma once

#include <string>
#include <vector>

#include "actors/sensors/check.hpp"

namespace hoopduel {

class CheckWithSlampDunk : public Check {
 public:
  std::vector<std::string> KeyActive;  // input keys that arm the zone
  bool WaithForAction = false;         // armed
  bool Active = false;                 // arm whatever the input key
  int Per = 100;                       // arming chance, percent

  // A hand coming in may arm the zone (when the player runs no timed action and his input key fits); leaving
  // always disarms it.
  void CheckKey(engine::Collider2D& other) override;
  void UnCheckKey(engine::Collider2D& other) override;
  // Starts the player's slam dunk and hands him this zone's waypoints, in hierarchy order.
  void ActiveAction();
};

}  // namespace hoopduel
