// SdlAudioDevice: the AudioDevice over SDL2_mixer: clips are mixer chunks, voices are mixer channels, streamed
// music is the mixer's music (which honours its file's loop point), all mixed with headroom (each voice at half
// its level) and brought back up through the master limiter. A clip is decoded when it is first played or
// when the program has a frame to spare for it, never while the game starts.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/limiter.hpp"

struct Mix_Chunk;
struct _Mix_Music;
using Mix_Music = _Mix_Music;

namespace engine {

class SdlAudioDevice final : public AudioDevice {
 public:
  // Null (and a log line) when no audio output can be opened; the program then plays silently.
  static std::unique_ptr<SdlAudioDevice> Open();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // 0 when there is no such file; a file the mixer cannot decode is told when it is decoded.
  ClipHandle LoadClip(const std::string& path) override;
  ClipHandle LoadStream(const std::string& path) override;
  VoiceId Start(ClipHandle clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetMasterMute(bool muted) override;
  void DecodeNextClip() override;

 private:
  struct Clip {
    std::string path;  // until the clip is decoded
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;  // a streamed clip
  };
  struct Voice {
    int channel;  // kMusicVoice for the streamed music
    Mix_Chunk* chunk;
    float volume;
  };
  static constexpr int kMusicVoice = -1;
  SdlAudioDevice();
  Mix_Chunk* Decoded(Clip& clip);
  VoiceId StartMusic(Mix_Music* music, float volume, bool loop);
  // The voice's channel, if the channel still plays that voice's chunk (a finished channel may be reused).
  const Voice* Live(VoiceId voice) const;
  void ApplyVolume(const Voice& voice) const;
  static void LimitMix(void* device, unsigned char* stream, int bytes);

  std::vector<Clip> clips_;
  std::size_t firstUndecoded_ = 0;  // every clip before it is decoded, or music
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId musicVoice_ = 0;  // the voice the mixer's music belongs to
  VoiceId nextVoice_ = 1;
  bool muted_ = false;
  Limiter limiter_;  // touched only by the audio thread, after the mixer
  int speakers_ = 2;
};

}  // namespace engine
