// PauseKeys: a match pauses when the player asks (Escape, P, the gamepad's Start) or leaves it (the window
// loses focus, the gamepad is unplugged), and resumes from the pause screen on the pause or back keys.
#pragma once

#include "engine/core/component.hpp"
#include "shell/screens.hpp"

namespace hoopduel {

class PauseKeys : public engine::Component {
 public:
  void Update() override;

 private:
  static hoopduel::Screens* Shown(TypeScreen type);
};

}  // namespace hoopduel
