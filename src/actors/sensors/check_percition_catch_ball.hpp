// The CPU's catch box: while the ball is in it the CPU runs its catching trigger action (a swipe at the ball).
#pragma once

#include "actors/sensors/check.hpp"

namespace hoopduel {

class CheckPercitionCatchBall : public Check {
 public:
  void CheckKey(engine::Collider2D& other) override;
  void UnCheckKey(engine::Collider2D& other) override;
};

}  // namespace hoopduel
