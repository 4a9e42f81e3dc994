// PauseKeys: a match pauses when the player asks (Escape, P, the gamepad's Start) or leaves it (the window
// loses focus, the gamepad is unplugged), and resumes from the pause screen on the pause or back keys. Outside
// a running match the arrows, d-pad and stick walk the screens' buttons and Enter, Space or south press one.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "shell/screens.hpp"
#include "shell/settings_windown.hpp"

namespace hoopduel {

class PauseKeys : public engine::Component {
 public:
  void Start() override;
  void Update() override;
  // The press goes last in the frame: had it resumed a match earlier, the same south button would also jump.
  void LateUpdate() override;

  // The in-game screen is up and neither paused nor over: the keys belong to the player.
  static bool MatchRunning();

 private:
  static hoopduel::Screens* Shown(TypeScreen type);
  void WalkMenus();

  engine::Ref<SettingsWindown> settings_;  // over everything when open: the back keys close it first
};

}  // namespace hoopduel
