// The CPU's swing hit box: the player it catches runs the named timed action (the stun that knocks the ball
// loose).
#pragma once

#include "actors/sensors/check.hpp"

namespace hoopduel {

class CheckStunWithPlayer : public Check {
 public:
  void CheckKey(engine::Collider2D& other) override;
};

}  // namespace hoopduel
