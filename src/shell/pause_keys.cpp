#include "shell/pause_keys.hpp"

#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "shell/game_controls.hpp"
#include "shell/game_mananger.hpp"
#include "shell/match_screens.hpp"

namespace hoopduel {

hoopduel::Screens* PauseKeys::Shown(TypeScreen type) {
  for (hoopduel::Screens* screen : GameMananger::Ins->Screens)
    if (screen->typeSceen == type && screen->IsShown()) return screen;
  return nullptr;
}

void PauseKeys::Update() {
  const auto* input = scene().Service<engine::Input>();
  if (!GameMananger::Ins || !input) return;
  const GameControls& controls = GameControls::Of(scene());
  // The quit question over the pause screen answers its own keys.
  if (Shown(TypeScreen::QuitGame)) return;
  if (auto* pause = dynamic_cast<PauseWindown*>(Shown(TypeScreen::Pause))) {
    if (controls.Pause.Down(*input) || controls.Back.Down(*input)) pause->ResumeGame();
    return;
  }
  if (!Shown(TypeScreen::Play) || GameMananger::MatchFrozen()) return;
  if (controls.Pause.Down(*input) || input->FocusLostNow() || input->PadLost())
    GameMananger::Ins->OpenSingle(TypeScreen::Pause);
}

}  // namespace hoopduel
