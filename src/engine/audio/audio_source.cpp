/*
 * Keeps the logical state of playback (playing, paused, position) apart from the device's voice,
 * so a source behaves alike with no device or no free voice. Volume, gain and mute all end in
 * SendVolume, which passes their combined level to a running voice, while Update moves the
 * position and ends a clip that does not loop.
 */
#include "engine/audio/audio_source.hpp"

#include <cmath>

#include "engine/core/scene.hpp"

namespace engine {

AudioDevice* AudioSource::Device() const { return scene().Service<AudioDevice>(); }

void AudioSource::SetClip(const AudioClip* clip) {
  // Setting the same clip again leaves it playing.
  if (clip == clip_) return;
  Stop();
  clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
  volume_ = mathf::Clamp01(volume);
  SendVolume();
}

void AudioSource::SetGain(float gain) {
  gain_ = mathf::Clamp01(gain);
  SendVolume();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  SendVolume();
}

// A playing voice hears a change at once.
void AudioSource::SendVolume() {
  if (AudioDevice* d = Device(); d && voice_) d->SetVolume(voice_, HeardVolume());
}

void AudioSource::SetLoop(bool loop) { loop_ = loop; }

void AudioSource::Play() {
  Stop();
  if (!clip_) return;
  AudioDevice* d = Device();
  // A voice of 0 still counts as playing, so the position runs and the clip ends on time unheard.
  voice_ = d ? d->Start(clip_->handle, HeardVolume(), loop_) : 0;
  playing_ = true;
  position_ = 0;
}

void AudioSource::Stop() {
  if (AudioDevice* d = Device(); d && voice_) d->Stop(voice_);
  voice_ = 0;
  playing_ = paused_ = false;
  position_ = 0;
}

void AudioSource::Pause() {
  if (!IsPlaying()) return;
  paused_ = true;
  if (AudioDevice* d = Device(); d && voice_) d->Pause(voice_);
}

void AudioSource::UnPause() {
  if (!IsPaused()) return;
  paused_ = false;
  if (AudioDevice* d = Device(); d && voice_) d->Resume(voice_);
}

void AudioSource::Update() {
  if (!IsPlaying() || !clip_) return;
  position_ += time().unscaledDeltaTime;
  if (position_ < clip_->length) return;
  const float loopStart = clip_->loopStart < clip_->length ? clip_->loopStart : 0.0f;
  // With length 10 and loop point 4, position 10.5 becomes 4 + fmod(6.5, 6) = 4.5, so the
  // overshoot is kept.
  if (loop_ && clip_->length > 0) position_ = loopStart + std::fmod(position_ - loopStart, clip_->length - loopStart);
  else Stop();
}

}  // namespace engine
