// AudioDevice: what an audio backend does for the engine: load clip files (or open music to stream), and start,
// pause, resume, stop and set the volume of voices; AudioSource keeps the logical state, so every backend agrees.
#pragma once

#include <string>

namespace engine {

using ClipHandle = int;  // 0: no clip
using VoiceId = int;     // 0: no voice

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // 0 when the file cannot be read (the reason goes to the log).
  virtual ClipHandle LoadClip(const std::string& path) = 0;
  // Music, read from its file as it plays rather than held decoded; a looping voice of it goes back to the loop
  // point its file names. One streamed voice plays at a time: starting another stops it. 0 as LoadClip.
  virtual ClipHandle LoadStream(const std::string& path) = 0;
  // Plays a clip from its beginning, once or looping; 0 when no voice is free.
  virtual VoiceId Start(ClipHandle clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;  // 0..1
  // Silences everything (the --mute switch) without changing any source's state.
  virtual void SetMasterMute(bool muted) = 0;
  // A backend that decodes a clip only when it is first played decodes one more now, in a frame with time to
  // spare (the program calls it once a frame after drawing), so that no sound waits for it later.
  virtual void DecodeNextClip() {}
};

}  // namespace engine
