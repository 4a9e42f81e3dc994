// PauseKeys: a match pauses when the player asks (Escape, P, the gamepad's Start) or leaves it (the window
// loses focus, the gamepad is unplugged), and resumes from the pause screen on the pause or back keys. Outside
// a running match the arrows, d-pad and stick walk the screens' buttons and Enter, Space or south press one;
// over everything, the settings panel takes the back keys first.
#pragma once

#include "engine/core/component.hpp"
#include "shell/game_screen.hpp"

namespace hoopduel {

class GameManager;

class PauseKeys : public engine::Component {
 public:
  void Update() override;
  // The press goes last in the frame: had it resumed a match earlier, the same south button would also jump.
  void LateUpdate() override;

  // The in-game screen is up and neither paused nor over: the keys belong to the player.
  static bool MatchRunning(const engine::Scene& scene);

 private:
  static hoopduel::GameScreen* Shown(const GameManager& manager, ScreenId type);
  void WalkMenus();
};

}  // namespace hoopduel
