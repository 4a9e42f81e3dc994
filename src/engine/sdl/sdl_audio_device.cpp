#include "engine/sdl/sdl_audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"

namespace engine {
namespace {
constexpr int kChannels = 64;  // one source per clip plays at most once at a time; plenty to spare
constexpr int kRate = 44100;
constexpr int kSpeakers = 2;
// Each voice mixes at half its level, so that a few loud ones at once still fit in 16 bits; the limiter
// raises the mix again and keeps it a decibel under full scale.
constexpr float kHeadroom = 0.5f;
constexpr float kMakeUp = 1.6f;
constexpr float kCeiling = 0.89f;
constexpr float kReleaseSeconds = 0.15f;
}  // namespace

SdlAudioDevice::SdlAudioDevice() : limiter_(kCeiling, kMakeUp, kRate, kReleaseSeconds) {}

void SdlAudioDevice::LimitMix(void* device, unsigned char* stream, int bytes) {
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  auto& self = *static_cast<SdlAudioDevice*>(device);
  self.limiter_.Process({samples, static_cast<std::size_t>(bytes) / 2}, self.speakers_);
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warn("sound: no audio system ({}); playing silently", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kSpeakers, 1024) != 0) {
    log::Warn("sound: cannot open the audio output ({}); playing silently", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  // The output may have come with another count of speakers than asked for; the limiter reads what it got.
  int rate = 0, speakers = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &speakers) && format == AUDIO_S16SYS) {
    device->speakers_ = speakers;
    Mix_SetPostMix(&SdlAudioDevice::LimitMix, device.get());
  } else {
    log::Warn("sound: the output is not 16-bit; it plays without its limiter");
  }
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (const Clip& clip : clips_) {
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
    if (clip.music) Mix_FreeMusic(clip.music);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Decoding every clip at the start took the browser build's first frame a sixth of a second.
ClipHandle SdlAudioDevice::LoadClip(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    log::Warn("sound: cannot read {}: no such file", path);
    return 0;
  }
  clips_.push_back({path, nullptr, nullptr});
  return static_cast<ClipHandle>(clips_.size());
}

Mix_Chunk* SdlAudioDevice::Decoded(Clip& clip) {
  if (clip.path.empty()) return clip.chunk;
  clip.chunk = Mix_LoadWAV(clip.path.c_str());
  if (!clip.chunk) log::Warn("sound: cannot read {}: {}", clip.path, Mix_GetError());
  clip.path.clear();
  return clip.chunk;
}

// Called every frame: once all are decoded it looks at none.
void SdlAudioDevice::DecodeNextClip() {
  while (firstUndecoded_ < clips_.size() && clips_[firstUndecoded_].path.empty()) ++firstUndecoded_;
  if (firstUndecoded_ < clips_.size()) Decoded(clips_[firstUndecoded_]);
}

ClipHandle SdlAudioDevice::LoadStream(const std::string& path) {
  Mix_Music* music = Mix_LoadMUS(path.c_str());
  if (!music) {
    log::Warn("sound: cannot open the music {}: {}", path, Mix_GetError());
    return 0;
  }
  clips_.push_back({{}, nullptr, music});
  return static_cast<ClipHandle>(clips_.size());
}

VoiceId SdlAudioDevice::Start(ClipHandle clip, float volume, bool loop) {
  if (clip <= 0 || clip > static_cast<int>(clips_.size())) return 0;
  if (Mix_Music* music = clips_[clip - 1].music) return StartMusic(music, volume, loop);
  Mix_Chunk* chunk = Decoded(clips_[clip - 1]);
  if (!chunk) return 0;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) {
    log::Warn("sound: no free channel: {}", Mix_GetError());
    return 0;
  }
  const VoiceId id = nextVoice_++;
  voices_[id] = {channel, chunk, volume};
  ApplyVolume(voices_[id]);
  return id;
}

// The mixer plays a file's intro once and then goes round from its loop point to its end (-1: for ever).
VoiceId SdlAudioDevice::StartMusic(Mix_Music* music, float volume, bool loop) {
  voices_.erase(musicVoice_);
  const VoiceId id = nextVoice_++;
  voices_[id] = {kMusicVoice, nullptr, volume};
  ApplyVolume(voices_[id]);
  if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
    log::Warn("sound: cannot play the music: {}", Mix_GetError());
    voices_.erase(id);
    return 0;
  }
  musicVoice_ = id;
  return id;
}

const SdlAudioDevice::Voice* SdlAudioDevice::Live(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return nullptr;
  if (it->second.channel == kMusicVoice)
    return voice == musicVoice_ && (Mix_PlayingMusic() || Mix_PausedMusic()) ? &it->second : nullptr;
  if (Mix_GetChunk(it->second.channel) != it->second.chunk) return nullptr;
  return Mix_Playing(it->second.channel) ? &it->second : nullptr;
}

void SdlAudioDevice::Stop(VoiceId voice) {
  if (const Voice* v = Live(voice)) {
    if (v->channel == kMusicVoice) Mix_HaltMusic();
    else Mix_HaltChannel(v->channel);
  }
  if (voice == musicVoice_) musicVoice_ = 0;
  voices_.erase(voice);
}

void SdlAudioDevice::Pause(VoiceId voice) {
  if (const Voice* v = Live(voice)) v->channel == kMusicVoice ? Mix_PauseMusic() : Mix_Pause(v->channel);
}

void SdlAudioDevice::Resume(VoiceId voice) {
  if (const Voice* v = Live(voice)) v->channel == kMusicVoice ? Mix_ResumeMusic() : Mix_Resume(v->channel);
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  if (Live(voice)) ApplyVolume(it->second);
}

void SdlAudioDevice::SetMasterMute(bool muted) {
  muted_ = muted;
  for (const auto& [id, voice] : voices_)
    if (Live(id)) ApplyVolume(voice);
}

void SdlAudioDevice::ApplyVolume(const Voice& voice) const {
  const float level = mathf::Clamp01(voice.volume) * kHeadroom;
  const int mixerVolume = muted_ ? 0 : static_cast<int>(level * MIX_MAX_VOLUME + 0.5f);
  if (voice.channel == kMusicVoice) Mix_VolumeMusic(mixerVolume);
  else Mix_Volume(voice.channel, mixerVolume);
}

}  // namespace engine
