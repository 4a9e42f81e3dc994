// AudioClip and AudioLibrary: the sounds the game asks for by name ("Shoot", "BG"), loaded from a folder of
// WAV or Ogg Vorbis files (the name is the file name without ".wav" or ".ogg") onto the audio device; music with
// a loop point is streamed.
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
  float length = 0;     // seconds
  float loopStart = 0;  // seconds; a looping clip goes back here from its end (an intro plays once)
};

// Seconds of sound in a PCM WAV file; empty when it is not one we can read.
std::optional<float> WavLength(const std::filesystem::path& path);
// Seconds of sound in an Ogg Vorbis file (its last page's sample position over its rate); empty when it is not one.
std::optional<float> OggVorbisLength(const std::filesystem::path& path);
// Seconds into an Ogg Vorbis file where its loop begins, from its comment LOOPSTART (in samples; the music
// players' convention, which SDL_mixer follows); empty when the file names no loop point.
std::optional<float> OggVorbisLoopStart(const std::filesystem::path& path);

class AudioLibrary {
 public:
  // Every *.wav and *.ogg in the folder, in name order; unreadable files are skipped with a warning. A file
  // with a loop point is music, streamed from its file. Returns how many loaded.
  std::size_t LoadFolder(const std::filesystem::path& folder, AudioDevice& device);
  const AudioClip& Add(AudioClip clip);
  // The clip of that name, or null.
  const AudioClip* Find(std::string_view name) const;
  const std::deque<AudioClip>& Clips() const { return clips_; }

 private:
  std::deque<AudioClip> clips_;  // a deque keeps clip addresses stable as clips are added
};

}  // namespace engine
