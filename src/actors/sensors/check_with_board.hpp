// A zone of the court that raises one of the CPU's sensor flags while the CPU stands in it (in shooting range,
// under its target hoop). It follows whichever CPU level is on court.
#pragma once

#include "actors/sensors/check.hpp"

namespace hoopduel {

class CheckWithBoard : public Check {
 public:
  void Update() override;
  void CheckKey(engine::Collider2D& other) override;
  void UnCheckKey(engine::Collider2D& other) override;
};

}  // namespace hoopduel
