// A character's catch zone: a trigger area on the character that hands it the free ball when the ball comes
// into reach, and sounds "Catch" whether or not the ball could be taken.
#pragma once

#include "actors/sensors/check.hpp"

namespace hoopduel {

class CheckWithBall : public Check {
 public:
  void CheckKey(engine::Collider2D& other) override;
};

}  // namespace hoopduel
