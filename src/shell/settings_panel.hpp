// SettingsPanel: the settings panel reached from home and from the pause screen: music and sound volumes in
// steps, fullscreen, calm effects (reduced motion and flashes), each control remapped to the next key pressed
// (where there are keys to press; the single player's and each couch player's on pages of their own), and the
// progress reset behind a pop-up.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/text.hpp"

#include "engine/skeleton/skeleton_graphic.hpp"

namespace engine {
class Scene;
}  // namespace engine

namespace hoopduel {

class SettingsPanel : public engine::Component {
 public:
  static constexpr float kVolumeStep = 0.1f;

  engine::GameObject* Panel = nullptr;  // everything the player sees; shown while open
  engine::Text* MusicValue = nullptr;
  engine::Text* SoundValue = nullptr;
  engine::Text* FullscreenValue = nullptr;
  engine::Text* ReduceMotionValue = nullptr;
  engine::GameObject* ResetQuestion = nullptr;  // "reset progress?" with its two answers
  struct ControlRow {
    std::string name;  // "Jump", as GameControls names it
    engine::Text* value = nullptr;
  };
  std::vector<ControlRow> Controls;
  std::vector<engine::GameObject*> KeyWidgets;  // the key rows and their heading: left out on a touch-only device
  // The key rows by page, one at a time: the single player's, then each couch player's; and the page's name.
  std::array<std::vector<engine::GameObject*>, 3> KeyPages;
  engine::Text* KeyPageValue = nullptr;

  // What a menu's settings button calls: opens the scene's settings panel; false when the scene has none.
  static bool OpenIn(engine::Scene& scene);

  void Open();
  void Close();
  bool IsOpen() const;
  // Escape or the pad's Back: the reset question first, then the panel.
  void Back();

  void StepMusic(float delta);
  void StepSound(float delta);
  void ToggleFullscreen();
  void ToggleReduceMotion();
  // The next key pressed becomes the control's only key (its pad buttons stay); Escape or the pad's Back keep
  // it as it was. A key another control held moves here, and that control gets this one's old keys if it
  // would be left with none.
  void StartRemap(const std::string& name);
  // Also true the frame a key was caught, so that the same Enter or Space does not press a button as well.
  bool Remapping() const;

  void AskResetProgress();
  void CancelReset();
  // Wipes coins, pieces, tournament and missions (sound, volumes and keys stay) and builds the game again as
  // on a first run.
  void ResetProgress();

  // Offered to the scene as its SettingsPanel service while it lives.
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The next page of key rows (the single player's, then each couch player's).
  void NextKeyPage();

 private:
  void Refresh();
  void ShowKeyPage(bool keys);
  void ShowFullscreen();
  void CatchRemapKey();
  void Bind(engine::KeyCode key);
  void HideMenuFighters(bool hide);

  std::string remapping_;
  int keyPage_ = 0;
  std::int64_t caughtFrame_ = -1;
  // The menus' fighters are drawn after every canvas: they stand down while the panel is open.
  std::vector<engine::Ref<engine::SkeletonGraphic>> hiddenFighters_;
};

}  // namespace hoopduel
