// AudioSource: plays one clip on its object: volume, mute, loop, play from the beginning, pause keeping the
// position, resume, stop. The position runs on real (unscaled) time, so music goes on under a paused game.
#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"

namespace engine {

class AudioSource : public Component {
 public:
  const AudioClip* Clip() const { return clip_; }
  // A new clip stops the old one.
  void SetClip(const AudioClip* clip);
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  // The listener's level for this kind of sound (the player's music or effects volume), on top of Volume, so
  // the game's own volume changes and the player's setting do not overwrite each other.
  float Gain() const { return gain_; }
  void SetGain(float gain);      // clamped to 0..1
  bool IsMuted() const { return mute_; }
  void SetMute(bool mute);       // keeps playing, silently
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);       // takes effect at the next Play

  void Play();     // from the beginning, also when paused or already playing
  void Stop();
  void Pause();    // keeps the position; only a playing source pauses
  void UnPause();  // goes on from where Pause left it

  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return playing_ && paused_; }
  // Seconds into the clip (while looping, wrapping round to the clip's loop point).
  float PlaybackPosition() const { return position_; }

  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  AudioDevice* Device() const;
  float HeardVolume() const { return mute_ ? 0.0f : volume_ * gain_; }
  void SendVolume();

  const AudioClip* clip_ = nullptr;
  float volume_ = 1;
  float gain_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  bool playing_ = false;
  bool paused_ = false;
  float position_ = 0;
  VoiceId voice_ = 0;
};

}  // namespace engine
