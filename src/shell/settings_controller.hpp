// The player's sound settings: the effects and music switches, kept in the profile store under "Sound" and
// "Music" and shown on the settings panel's toggle buttons, and the two volumes under keys of their own; the
// calm-effects switch (no camera shake, no flashes) under "Reduce_Motion"; `SoundButton` gives any button its
// click sound.
#pragma once

#include <array>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/ui/button.hpp"
#include "actors/game_controls.hpp"

namespace hoopduel {

class SettingsController : public engine::Component {
 public:
  static constexpr const char* Key_Sound = "Sound";
  static constexpr const char* Key_Music = "Music";
  // 0 … 1; a switch turned off silences its kind whatever the volume.
  static constexpr const char* Key_VolumeMusic = "Volume_Music";
  static constexpr const char* Key_VolumeSound = "Volume_Sound";
  static constexpr const char* Key_ReduceMotion = "Reduce_Motion";

  std::array<engine::Button*, 2> ButtonSound{};  // [0] shown while sound is on, [1] while it is off
  std::array<engine::Button*, 2> ButtonMusic{};

  void Awake() override;
  void Start() override { ApplySettings(); }
  void OnDestroy() override;

  bool isSound() const;
  bool isMusic() const;
  void SetSound(int value);
  void SetMusic(int value);
  void ChangeSound();
  void ChangeMusic();
  void ApplySettings();

  // Stored volumes, 1 when absent or damaged (out of range values are brought into it).
  float MusicVolume() const;
  float SoundVolume() const;
  // Stores the volume and applies it to every playing and future sound at once.
  void SetMusicVolume(float volume);
  void SetSoundVolume(float volume);
  void ApplyVolumes();

  // Off unless the player turned it on.
  bool ReduceMotion() const;
  void SetReduceMotion(bool on);

  // The player's controls, read from the profile at creation and offered to the scene.
  const GameControls& Controls() const { return controls_; }
  // Stores the new keys and buttons of one control ("Jump"...) and uses them at once; false for a bad request.
  bool RemapControl(std::string_view name, const engine::InputBinding& binding);
  // Raised after a remap, for whatever lists the controls.
  engine::Event<> controlsChanged;

 private:
  GameControls controls_;
  float StoredVolume(const char* key) const;
  void StoreVolume(const char* key, float volume);
};

// A button's click sound: "Press" after the button's own action (silent while the sound switch is off).
class SoundButton : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace hoopduel
