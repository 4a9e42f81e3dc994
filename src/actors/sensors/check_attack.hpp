// The player's swing hit box: a CPU that walks into it while the swing is live (the owner's canHurt) gets the
// sensor's effect action (a stun).
#pragma once

#include "actors/sensors/check.hpp"

namespace hoopduel {

class CheckAttack : public Check {
 public:
  void CheckKey(engine::Collider2D& other) override;
};

}  // namespace hoopduel
