#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {
namespace {

std::uint64_t ReadLe(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::optional<float> SoundLength(const std::filesystem::path& path) {
  return path.extension() == ".ogg" ? OggVorbisLength(path) : WavLength(path);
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
    const auto size = static_cast<std::uint32_t>(ReadLe(chunk.data() + 4, 4));
    if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
      std::vector<unsigned char> fmt(size);
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt.data()), size)) return std::nullopt;
      byteRate = static_cast<std::uint32_t>(ReadLe(fmt.data() + 8, 4));
    } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
      if (byteRate == 0) return std::nullopt;
      return static_cast<float>(size) / static_cast<float>(byteRate);
    } else {
      in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to an even length
    }
  }
  return std::nullopt;
}

// An Ogg page: "OggS", version, flags, the sample position (8 bytes), serial, sequence, checksum, the segment
// count and table, then the data. The first page holds the Vorbis identification header with the sample rate.
std::optional<float> OggVorbisLength(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  constexpr std::size_t kHeader = 27;
  if (bytes.size() < kHeader || std::memcmp(bytes.data(), "OggS", 4) != 0) return std::nullopt;
  const std::size_t packet = kHeader + bytes[26];
  if (bytes.size() < packet + 16 || bytes[packet] != 1 || std::memcmp(&bytes[packet + 1], "vorbis", 6) != 0)
    return std::nullopt;
  const auto rate = ReadLe(&bytes[packet + 12], 4);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::size_t last = text.rfind("OggS");
  if (rate == 0 || last + kHeader > bytes.size()) return std::nullopt;
  return static_cast<float>(static_cast<double>(ReadLe(&bytes[last + 6], 8)) / static_cast<double>(rate));
}

std::size_t AudioLibrary::LoadFolder(const std::filesystem::path& folder, AudioDevice& device) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".wav" || entry.path().extension() == ".ogg") files.push_back(entry.path());
  if (error) log::Warn("sounds: cannot read the folder {}: {}", folder.string(), error.message());
  std::sort(files.begin(), files.end());
  std::size_t loaded = 0;
  for (const auto& file : files) {
    const auto length = SoundLength(file);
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
