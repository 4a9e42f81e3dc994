// The flag on each of the ball's fall-prediction markers: set while the marker lies in one of the CPU's zones,
// so the CPU can ask the ball whether its path crosses such a zone.
#pragma once

#include "engine/core/component.hpp"

namespace hoopduel {

class MarkerFlag : public engine::Component {
 public:
  bool inCpuZone = false;
};

}  // namespace hoopduel
