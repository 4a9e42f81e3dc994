// The two player settings, sound effects and music, kept in the profile store under "Sound" and "Music" and
// shown on the settings panel's toggle buttons; `SoundButton` gives any button its click sound.
#pragma once

#include <array>

#include "engine/core/component.hpp"
#include "engine/ui/button.hpp"

namespace hoopduel {

class SettingCtrl : public engine::Component {
 public:
  static SettingCtrl* Ins;
  static constexpr const char* Key_Sound = "Sound";
  static constexpr const char* Key_Music = "Music";

  std::array<engine::Button*, 2> ButtonSound{};  // [0] shown while sound is on, [1] while it is off
  std::array<engine::Button*, 2> ButtonMusic{};

  void Awake() override;
  void Start() override { ApplySetting(); }
  void OnDestroy() override;

  bool isSound() const;
  bool isMusic() const;
  void SetSound(int value);
  void SetMusic(int value);
  void ChangeSound();
  void ChangeMucis();
  void ApplySetting();
};

class SoundButton : public engine::Component {
 public:
  void Start() override;
};

}  // namespace hoopduel
