// AudioClip and AudioLibrary: the sounds the game asks for by name ("Shoot", "BG"), loaded from a folder of
// WAV or Ogg Vorbis files (the name is the file name without ".wav" or ".ogg") onto the audio device.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_device.hpp"

namespace engine {

struct AudioClip {
  std::string name;
  ClipHandle handle = 0;
  float length = 0;  // seconds
};

// Seconds of sound in a PCM WAV file; empty when it is not one we can read.
std::optional<float> WavLength(const std::filesystem::path& path);
// Seconds of sound in an Ogg Vorbis file (its last page's sample position over its rate); empty when it is not one.
std::optional<float> OggVorbisLength(const std::filesystem::path& path);

class AudioLibrary {
 public:
  // Every *.wav and *.ogg in the folder, in name order; unreadable files are skipped with a warning. Returns how
  // many loaded.
  std::size_t LoadFolder(const std::filesystem::path& folder, AudioDevice& device);
  const AudioClip& Add(AudioClip clip);
  // The clip of that name, or null.
  const AudioClip* Find(std::string_view name) const;
  const std::deque<AudioClip>& Clips() const { return clips_; }

 private:
  std::deque<AudioClip> clips_;  // a deque keeps clip addresses stable as clips are added
};

}  // namespace engine
