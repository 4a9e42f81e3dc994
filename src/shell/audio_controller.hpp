// The sound player: one audio source per configured clip, played, muted, paused and resumed by the clip's
// name. Every other part of the game asks for sounds through it.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/sound_player.hpp"
#include "engine/core/component.hpp"

namespace hoopduel {

class AudioController : public engine::Component, public engine::SoundPlayer {
 public:
  std::vector<engine::AudioSource*> Sounds;
  std::vector<const engine::AudioClip*> Clips;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Only while sound is on: unmute and play from the beginning.
  void Play(std::string_view name) override;
  void Mute(std::string_view name);
  void SetVolume(std::string_view name, float volume);
  void Pause(std::string_view name);
  void Resume(std::string_view name);
  // The player's volumes: the music "BG" hears `music`, every other sound `sound`.
  void ApplyGains(float music, float sound);

 private:
  template <class Action>
  void ForEach(std::string_view name, Action action);
};

}  // namespace hoopduel
