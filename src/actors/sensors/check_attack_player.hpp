// The CPU's attack box: while the player is in it the CPU runs its swing trigger action.
#pragma once

#include "actors/sensors/check.hpp"

namespace hoopduel {

class CheckAttackPlayer : public Check {
 public:
  void CheckKey(engine::Collider2D& other) override;
  void UnCheckKey(engine::Collider2D& other) override;
};

}  // namespace hoopduel
