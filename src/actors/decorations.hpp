// Idle movers for menus and backgrounds: `SideScroller` scrolls objects sideways and wraps them round, `ArcSwing`
// swings its object along a looping arc.
#pragma once

#include <vector>

#include "engine/core/component.hpp"

namespace hoopduel {

class SideScroller : public engine::Component {
 public:
  std::vector<engine::GameObject*> trans;
  float speed = 1;
  float PosReset = 0;  // past this local x an object jumps back to PosInit
  float PosInit = 0;

  void Update() override;
};

class ArcSwing : public engine::Component {
 public:
  void Update() override;

 protected:
  float Animation = 0;  // seconds into the five-second loop
};

}  // namespace hoopduel
