// NullAudioDevice: plays nothing, but remembers every voice's clip, volume, loop and paused state, for headless
// runs and for tests that check what would have been heard.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "engine/audio/audio_device.hpp"

namespace engine {

class NullAudioDevice final : public AudioDevice {
 public:
  struct Voice {
    ClipHandle clip = 0;
    float volume = 1;
    bool loop = false;
    bool paused = false;
  };

  ClipHandle LoadClip(const std::string&) override { return ++clips_; }
  ClipHandle LoadStream(const std::string&) override {
    streams_.push_back(++clips_);
    return clips_;
  }
  VoiceId Start(ClipHandle clip, float volume, bool loop) override {
    voices_[++lastVoice_] = {clip, volume, loop, false};
    ++starts_;
    return lastVoice_;
  }
  void Stop(VoiceId voice) override { voices_.erase(voice); }
  void Pause(VoiceId voice) override { if (Voice* v = Find(voice)) v->paused = true; }
  void Resume(VoiceId voice) override { if (Voice* v = Find(voice)) v->paused = false; }
  void SetVolume(VoiceId voice, float volume) override { if (Voice* v = Find(voice)) v->volume = volume; }
  void SetMasterMute(bool muted) override { masterMuted_ = muted; }

  // The voice while it lasts (stopped voices are gone).
  Voice* Find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
  }
  // The volume heard from the newest voice of `clip`; -1 when none of its voices lasts.
  float HeardVolume(ClipHandle clip) const {
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
      if (it->second.clip == clip) return it->second.volume;
    return -1;
  }
  int Starts() const { return starts_; }
  bool IsStream(ClipHandle clip) const { return std::find(streams_.begin(), streams_.end(), clip) != streams_.end(); }
  bool MasterMuted() const { return masterMuted_; }

 private:
  std::map<VoiceId, Voice> voices_;
  std::vector<ClipHandle> streams_;
  ClipHandle clips_ = 0;
  VoiceId lastVoice_ = 0;
  int starts_ = 0;
  bool masterMuted_ = false;
};

}  // namespace engine
