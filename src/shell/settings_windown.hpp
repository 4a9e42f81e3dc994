// SettingsWindown: the settings panel reached from home and from the pause screen: music and sound volumes in
// steps, fullscreen, each control remapped to the next key pressed, and the progress reset, which asks twice.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

namespace hoopduel {

class SettingsWindown : public engine::Component {
 public:
  static constexpr float kVolumeStep = 0.1f;

  engine::Text* MusicValue = nullptr;
  engine::Text* SoundValue = nullptr;
  engine::Text* FullscreenValue = nullptr;
  engine::Text* ResetLabel = nullptr;
  struct ControlRow {
    std::string name;  // "Jump", as GameControls names it
    engine::Text* value = nullptr;
  };
  std::vector<ControlRow> Controls;

  void Open();
  void Close();
  bool IsOpen() const;

  void StepMusic(float delta);
  void StepSound(float delta);
  void ToggleFullscreen();
  // The next key pressed (Escape gives up) becomes the control's key; its pad buttons stay.
  void StartRemap(const std::string& name);
  bool Remapping() const { return !remapping_.empty(); }
  // First press asks "sure?"; the second wipes coins, pieces, tournament and missions (the settings stay) and
  // builds the game again from a first run.
  void ResetProgress();

  void Update() override;

 private:
  void Refresh();
  void CatchRemapKey();

  std::string remapping_;
  bool resetArmed_ = false;
};

}  // namespace hoopduel
