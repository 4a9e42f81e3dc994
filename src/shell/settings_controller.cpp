/*
 * Keeps the player's settings in the profile store and passes them on to the buttons, the audio
 * and the scene. Awake claims the service, seeds the two switches and loads the controls; Start
 * then applies the switches. The getters read the store on each call, so the store is the single
 * source for switches and volumes, while the controls live in a member that the scene points to.
 */
#include "shell/settings_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_service.hpp"
#include "engine/core/scene.hpp"
#include "engine/store/key_value_store.hpp"
#include "shell/audio_controller.hpp"

namespace hoopduel {
namespace {

engine::KeyValueStore* Store(const engine::Component& c) { return c.scene().Service<engine::KeyValueStore>(); }

void ShowPair(const std::array<engine::Button*, 2>& pair, bool on) {
  // Exactly one button of a full pair is active, so the pair looks like a single toggle.
  if (pair[0]) pair[0]->gameObject().SetActive(on);
  if (pair[1]) pair[1]->gameObject().SetActive(!on);
}

}  // namespace

void SettingsController::Awake() {
  // An instance whose claim is refused stops here, before it writes defaults or replaces the
  // scene's controls.
  if (!engine::ClaimService(*this)) return;
  engine::KeyValueStore* store = Store(*this);
  if (!store) return;
  for (const char* key : {Key_Sound, Key_Music}) {
    // Only a missing key is seeded, so a player's stored 0 survives the next start. The seed is
    // needed because isSound and isMusic read a missing key as off.
    if (store->HasKey(key)) continue;
    store->SetInt(key, 1);
    store->Save();
  }
  controls_ = GameControls::Load(*store);
  // The scene is given the address of a member, so OnDestroy has to withdraw it before this
  // component goes away.
  scene().SetService<GameControls>(&controls_);
}

void SettingsController::OnDestroy() {
  // Cleared only if the scene still points to this instance's controls; another instance's
  // registration is left alone.
  if (scene().Service<GameControls>() == &controls_) scene().SetService<GameControls>(nullptr);
  engine::ReleaseService(*this);
}

bool SettingsController::RemapControl(std::string_view name, const engine::InputBinding& binding) {
  engine::KeyValueStore* store = Store(*this);
  // Listeners are told only after a remap that succeeded.
  if (!store || !controls_.Remap(*store, name, binding)) return false;
  controlsChanged.Invoke();
  return true;
}

bool SettingsController::isSound() const { return Store(*this) && Store(*this)->GetInt(Key_Sound, 0) == 1; }
bool SettingsController::isMusic() const { return Store(*this) && Store(*this)->GetInt(Key_Music, 0) == 1; }

bool SettingsController::ReduceMotion() const {
  return Store(*this) && Store(*this)->GetInt(Key_ReduceMotion, 0) == 1;
}

void SettingsController::SetReduceMotion(bool on) {
  if (auto* store = Store(*this)) { store->SetInt(Key_ReduceMotion, on ? 1 : 0); store->Save(); }
}

void SettingsController::SetSound(int value) {
  if (auto* store = Store(*this)) { store->SetInt(Key_Sound, value); store->Save(); }
}

void SettingsController::SetMusic(int value) {
  if (auto* store = Store(*this)) { store->SetInt(Key_Music, value); store->Save(); }
}

void SettingsController::ChangeSound() {
  SetSound(isSound() ? 0 : 1);
  ApplySettings();
}

void SettingsController::ChangeMusic() {
  SetMusic(isMusic() ? 0 : 1);
  ApplySettings();
}

// Brings the buttons and the "BG" music in line with the store. The sound switch changes only its
// buttons here, while the music switch also starts or mutes the track.
void SettingsController::ApplySettings() {
  ShowPair(ButtonSound, isSound());
  const bool music = isMusic();
  if (auto* audio = scene().Service<AudioController>()) {
    if (music) audio->Play("BG");
    else audio->Mute("BG");
  }
  ShowPair(ButtonMusic, music);
}

float SettingsController::StoredVolume(const char* key) const {
  const float v = Store(*this) ? Store(*this)->GetFloat(key, 1) : 1;
  // The finite check comes first because clamping does not remove a NaN. A stored 1.7 reads as 1,
  // -0.2 as 0, and NaN as 1.
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

void SettingsController::StoreVolume(const char* key, float volume) {
  if (auto* store = Store(*this)) {
    store->SetFloat(key, std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f);
    store->Save();
  }
  // The gains are read back through the getters, so what is heard is what was stored; with no
  // store both volumes read as 1.
  ApplyVolumes();
}

float SettingsController::MusicVolume() const { return StoredVolume(Key_VolumeMusic); }
float SettingsController::SoundVolume() const { return StoredVolume(Key_VolumeSound); }
void SettingsController::SetMusicVolume(float volume) { StoreVolume(Key_VolumeMusic, volume); }
void SettingsController::SetSoundVolume(float volume) { StoreVolume(Key_VolumeSound, volume); }

void SettingsController::ApplyVolumes() {
  if (auto* audio = scene().Service<AudioController>()) audio->ApplyGains(MusicVolume(), SoundVolume());
}

// Awake comes with the button's first showing, so the sound is in place before any tap can reach it.
void SoundButton::Awake() {
  if (auto* button = GetComponent<engine::Button>())
    button->onClick.Add(this, [this] { engine::PlaySound(scene(), "Press"); });
}

}  // namespace hoopduel
