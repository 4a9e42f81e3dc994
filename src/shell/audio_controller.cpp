/*
 * Makes one audio source per clip on its own object and drives them by clip name. Awake registers
 * the player with the scene, Start builds the sources, and the named calls reach them through
 * ForEach, which finds nothing to act on until Sounds is filled.
 */
#include "shell/audio_controller.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene_service.hpp"
#include "engine/core/scene.hpp"
#include "shell/settings_controller.hpp"

namespace hoopduel {

void AudioController::Awake() {
  // Only the instance whose claim succeeds becomes the scene's sound player.
  if (engine::ClaimService(*this)) scene().SetService<engine::SoundPlayer>(this);
}

void AudioController::OnDestroy() {
  // Clears the entry only if it is this one, so a duplicate going away leaves the registered
  // player in place.
  if (scene().Service<engine::SoundPlayer>() == this) scene().SetService<engine::SoundPlayer>(nullptr);
  engine::ReleaseService(*this);
}

void AudioController::Start() {
  for (const engine::AudioClip* clip : Clips) {
    auto& source = gameObject().AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    source.SetLoop(clip->name == "BG");
    Sounds.push_back(&source);
  }
  if (auto* settings = scene().Service<SettingsController>()) {
    settings->ApplyVolumes();
    // Play tests the sound setting as well, so the music starts here only with both settings on.
    if (settings->isMusic()) Play("BG");
  }
}

template <class Action>
void AudioController::ForEach(std::string_view name, Action action) {
  // Clips that share a name are all acted on; an unknown name does nothing.
  for (engine::AudioSource* source : Sounds)
    if (source->Clip() && source->Clip()->name == name) action(*source);
}

void AudioController::Play(std::string_view name) {
  const SettingsController* settings = scene().Service<SettingsController>();
  if (!settings || !settings->isSound()) return;
  ForEach(name, [](engine::AudioSource& s) {
    s.SetMute(false);
    s.Play();
  });
}

void AudioController::Mute(std::string_view name) {
  ForEach(name, [](engine::AudioSource& s) {
    s.SetMute(true);
    s.Play();
  });
}

void AudioController::SetVolume(std::string_view name, float volume) {
  ForEach(name, [volume](engine::AudioSource& s) {
    s.SetVolume(volume);
    s.Play();
  });
}

void AudioController::Pause(std::string_view name) {
  ForEach(name, [](engine::AudioSource& s) { s.Pause(); });
}

void AudioController::Resume(std::string_view name) {
  ForEach(name, [](engine::AudioSource& s) { s.UnPause(); });
}

void AudioController::ApplyGains(float music, float sound) {
  for (engine::AudioSource* source : Sounds)
    source->SetGain(source->Clip() && source->Clip()->name == "BG" ? music : sound);
}

}  // namespace hoopduel
