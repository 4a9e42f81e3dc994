// A zone on the CPU that raises one of its sensor flags while the player stands in it (in front of the CPU,
// behind it).
#pragma once

#include "actors/sensors/check.hpp"

namespace hoopduel {

class CheckWithPlayer : public Check {
 public:
  void Start() override;
  void CheckKey(engine::Collider2D& other) override;
  void UnCheckKey(engine::Collider2D& other) override;
};

}  // namespace hoopduel
