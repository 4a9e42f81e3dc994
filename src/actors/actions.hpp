// A waypoint of a slam-dunk flight: the flier approaches it at `time` units per second and, on arriving, runs
// its `SetAction` (the throw waypoint pushes the ball into the hoop; a plain waypoint does nothing).
#pragma once

#include "engine/core/component.hpp"

namespace hoopduel {

class Actions : public engine::Component {
 public:
  float time = 1;

  virtual void SetAction() {}
};

}  // namespace hoopduel
