// A waypoint of a slam-dunk flight: the flier approaches it at `time` units per second and, on arriving, runs
// its `OnArrive` (the throw waypoint pushes the ball into the hoop; a plain waypoint does nothing).
#pragma once

#include "engine/core/component.hpp"

namespace hoopduel {

class DunkWaypoint : public engine::Component {
 public:
  float time = 1;

  virtual void OnArrive() {}
};

}  // namespace hoopduel
