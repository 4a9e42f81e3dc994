// A short status pop-up: shows its message and removes itself once its life time has run out. The game
// manager makes a fresh one for every message it is asked to show ("NOT ENOUGH COINS").
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

namespace hoopduel {

class StatusPopup : public engine::Component {
 public:
  float timeLife = 1.5f;
  engine::Text* Message = nullptr;

  void Update() override;
};

}  // namespace hoopduel
