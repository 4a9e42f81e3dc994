// The arrow over the player's character at the start of every round, so a player always knows which of the
// two fighters is his. It follows the character while it shows.
#pragma once

#include "engine/ui/text.hpp"

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/rect_transform.hpp"

namespace hoopduel {

class PlayerMarker : public engine::Component {
 public:
  float showSeconds = 2.5f;             // how long it stays after a round starts
  engine::Vector2 overHead{0, 2.1f};    // world offset from the character's origin
  engine::GameObject* Arrow = nullptr;  // what is shown
  engine::Text* Label = nullptr;        // "YOU", or "P1" over player 1 of a couch match

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void Show();
  bool Showing() const { return left_ > 0; }

 private:
  float left_ = 0;
  bool listening_ = false;
};

}  // namespace hoopduel
