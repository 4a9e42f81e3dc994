#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {
namespace {

std::uint32_t ReadLe(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

std::optional<float> WavLength(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
      std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
    return std::nullopt;
  std::uint32_t byteRate = 0;
  std::array<unsigned char, 8> chunk{};
  while (in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
    const std::uint32_t size = ReadLe(chunk.data() + 4, 4);
    if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
      std::vector<unsigned char> fmt(size);
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt.data()), size)) return std::nullopt;
      byteRate = ReadLe(fmt.data() + 8, 4);
    } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
      if (byteRate == 0) return std::nullopt;
      return static_cast<float>(size) / static_cast<float>(byteRate);
    } else {
      in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to an even length
    }
  }
  return std::nullopt;
}

std::size_t AudioLibrary::LoadFolder(const std::filesystem::path& folder, AudioDevice& device) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".wav") files.push_back(entry.path());
  if (error) log::Warn("sounds: cannot read the folder {}: {}", folder.string(), error.message());
  std::sort(files.begin(), files.end());
  std::size_t loaded = 0;
  for (const auto& file : files) {
    const auto length = WavLength(file);
    const ClipHandle handle = length ? device.LoadClip(file.string()) : 0;
    if (handle == 0) {
      log::Warn("sounds: skipping {}: not a readable PCM WAV file", file.string());
      continue;
    }
    Add({file.stem().string(), handle, *length});
    ++loaded;
  }
  return loaded;
}

const AudioClip& AudioLibrary::Add(AudioClip clip) { return clips_.emplace_back(std::move(clip)); }

const AudioClip* AudioLibrary::Find(std::string_view name) const {
  auto it = std::find_if(clips_.begin(), clips_.end(), [name](const AudioClip& c) { return c.name == name; });
  return it == clips_.end() ? nullptr : &*it;
}

}  // namespace engine
