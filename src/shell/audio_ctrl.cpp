/*
 * Builds a list of audio sources, one per configured clip, and plays, mutes, pauses or sets the
 * volume of those whose clip has the given name. Play asks SettingCtrl anew each time, so a change
 * of the sound setting counts from the next call.
 */
#include "shell/audio_ctrl.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene_service.hpp"
#include "engine/core/scene.hpp"
#include "shell/setting_ctrl.hpp"

namespace hoopduel {

void AudioCtrl::Awake() {
  if (engine::ClaimService(*this)) scene().SetService<engine::SoundPlayer>(this);
}

void AudioCtrl::OnDestroy() {
  if (scene().Service<engine::SoundPlayer>() == this) scene().SetService<engine::SoundPlayer>(nullptr);
  // The claim on the class is separate from the SoundPlayer entry above, so each is given up on
  // its own.
  engine::ReleaseService(*this);
}

void AudioCtrl::Start() {
  for (const engine::AudioClip* clip : AudioClip) {
    auto& source = gameObject().AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    source.SetLoop(clip->name == "BG");
    Sounds.push_back(&source);
  }
  // Comes after the loop because ApplyGains reaches only sources already in Sounds.
  if (auto* settings = scene().Service<SettingCtrl>()) {
    settings->ApplyVolumes();
    if (settings->isMusic()) Play("BG");
  }
}

template <class Action>
void AudioCtrl::ForEach(std::string_view name, Action action) {
  for (engine::AudioSource* source : Sounds)
    if (source->Clip() && source->Clip()->name == name) action(*source);
}

void AudioCtrl::Play(std::string_view name) {
  const SettingCtrl* settings = scene().Service<SettingCtrl>();
  if (!settings || !settings->isSound()) return;
  ForEach(name, [](engine::AudioSource& s) {
    s.SetMute(false);
    s.Play();
  });
}

void AudioCtrl::Mute(std::string_view name) {
  ForEach(name, [](engine::AudioSource& s) {
    // The mute stays until Play lifts it, which it does only while sound is on.
    s.SetMute(true);
    s.Play();
  });
}

void AudioCtrl::SetVolumn(std::string_view name, float volume) {
  ForEach(name, [volume](engine::AudioSource& s) {
    s.SetVolume(volume);
    s.Play();
  });
}

void AudioCtrl::Pause(std::string_view name) {
  ForEach(name, [](engine::AudioSource& s) { s.Pause(); });
}

void AudioCtrl::ContinuePlay(std::string_view name) {
  ForEach(name, [](engine::AudioSource& s) { s.UnPause(); });
}

void AudioCtrl::ApplyGains(float music, float sound) {
  // A source without a clip gets the sound gain, not the music's.
  for (engine::AudioSource* source : Sounds)
    source->SetGain(source->Clip() && source->Clip()->name == "BG" ? music : sound);
}

}  // namespace hoopduel
