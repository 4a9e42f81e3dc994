// A character's catch zone: a trigger area on the character that hands it the free ball when the ball comes
// into reach, and sounds "Catch" whether or not the ball could be taken.
#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace hoopduel {

class Character;

class CheckWithBall : public engine::Component {
 public:
  std::string key;
  Character* character = nullptr;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace hoopduel
