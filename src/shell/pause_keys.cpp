/*
 * Turns keys, lost focus and a lost pad into pausing, resuming and menu moves. Update offers pause
 * and back to one layer at a time, from the top: the settings panel, the quit question, the pause
 * screen, then the running match. LateUpdate moves the menu focus, and only while no match is
 * running.
 */
#include "shell/pause_keys.hpp"

#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/ui_system.hpp"
#include "actors/game_controls.hpp"
#include "shell/game_manager.hpp"
#include "shell/match_screens.hpp"
#include "shell/settings_panel.hpp"

namespace hoopduel {

hoopduel::GameScreen* PauseKeys::Shown(const GameManager& manager, ScreenId type) {
  for (hoopduel::GameScreen* screen : manager.Screens)
    if (screen->typeScreen == type && screen->IsShown()) return screen;
  return nullptr;
}

void PauseKeys::Update() {
  const auto* input = scene().Service<engine::Input>();
  GameManager* manager = scene().Service<GameManager>();
  if (!manager || !input) return;
  const GameControls& controls = GameControls::Of(scene());
  // The settings panel lies over everything; while a key is being caught it is that key's.
  if (auto* settings = scene().Service<SettingsPanel>(); settings && settings->IsOpen()) {
    if (!settings->Remapping() && (controls.Back.Down(*input) || controls.Pause.Down(*input))) settings->Back();
    return;
  }
  // The quit question over the pause screen answers its own keys.
  if (Shown(*manager, ScreenId::QuitGame)) return;
  // dynamic_cast of a null pointer is null, so one test covers both no pause screen on show and a
  // screen of another class.
  if (auto* pause = dynamic_cast<PauseScreen*>(Shown(*manager, ScreenId::Pause))) {
    if (controls.Pause.Down(*input) || controls.Back.Down(*input)) pause->ResumeGame();
    return;
  }
  if (!MatchRunning(scene())) return;
  // Losing the window's focus or the pad pauses like the key does, but only a match that is
  // running and not frozen gets this far.
  if (controls.Pause.Down(*input) || input->FocusLostNow() || input->PadLost())
    manager->OpenSingle(ScreenId::Pause);
}

bool PauseKeys::MatchRunning(const engine::Scene& scene) {
  const GameManager* manager = scene.Service<GameManager>();
  return manager && Shown(*manager, ScreenId::Play) && !manager->MatchFrozen();
}

void PauseKeys::LateUpdate() {
  if (!scene().Service<GameManager>() || MatchRunning(scene())) return;
  WalkMenus();
}

void PauseKeys::WalkMenus() {
  const auto* input = scene().Service<engine::Input>();
  auto* ui = scene().Service<engine::UiSystem>();
  const auto* settings = scene().Service<SettingsPanel>();
  // While a key is being caught for remapping, it must not move the focus or press a button too.
  if (!input || !ui || (settings && settings->Remapping())) return;
  const GameControls& controls = GameControls::Of(scene());
  const std::pair<const engine::InputBinding*, engine::Vector2> moves[] = {
      {&controls.MenuUp, {0, -1}}, {&controls.MenuDown, {0, 1}},
      {&controls.MenuLeft, {-1, 0}}, {&controls.MenuRight, {1, 0}}};
  for (const auto& [binding, direction] : moves)
    if (binding->Down(*input)) ui->MoveFocus(scene(), direction);
  // Comes after the moves, so a direction and Press in the same frame press the newly focused
  // item.
  if (controls.Press.Down(*input)) ui->PressFocus(scene());
}

}  // namespace hoopduel
