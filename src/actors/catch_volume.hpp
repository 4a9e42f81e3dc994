// A catch volume on the "3-D" channel: the ball that comes into it is seized for its owner and carried at the
// owner's hand point.
#pragma once

#include "engine/core/component.hpp"

namespace hoopduel {

class Character;

class CatchVolume : public engine::Component {
 public:
  Character* Owner = nullptr;
  engine::GameObject* HandPoint = nullptr;

  void OnTriggerEnter(engine::Collider3D& other) override;
};

}  // namespace hoopduel
