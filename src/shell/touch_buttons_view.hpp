// How the on-screen buttons show: faded in while the player plays with his fingers, faded out once he uses
// a key, the mouse or a gamepad; on a touch-only device (a phone's browser) shown from the first frame. They
// keep working either way; only their look changes.
#pragma once

#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class Graphic;
struct InputEvent;
}  // namespace engine

namespace hoopduel {

class TouchButtonsView : public engine::Component {
 public:
  std::vector<engine::Graphic*> buttons;
  float shownAlpha = 0.45f;   // see-through, so a player behind a button stays in sight
  float fadeSeconds = 0.25f;  // from hidden to shown and back
  bool touching = false;      // the last input was a finger

  void Start() override;
  void Update() override;
  float Alpha() const { return alpha_; }
  // Takes in one of the player's events: a finger (or a mouse click) shows the buttons, a key or a pad hides
  // them. Update does so with the scene's events; a match played online hands it the local player's.
  void Notice(const engine::InputEvent& event);

 private:
  float alpha_ = 0;
};

}  // namespace hoopduel
