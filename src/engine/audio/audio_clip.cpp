/*
 * Finds the length and loop point of WAV and Ogg Vorbis files from their headers, without decoding
 * sound, and fills an AudioLibrary from a folder. For Ogg, the whole file is read into memory,
 * PageAt checks one page at a time, and the sample rate and comments found there turn sample
 * counts into seconds. WavLength walks the chunks on disk instead. LoadFolder uses both results to
 * choose between a stream and a clip, then adds the entries that Find searches.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {
namespace {

std::uint64_t ReadLe(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  // Works from the last byte down, so the first byte ends up lowest: 44 AC 00 00 in hex gives
  // 0xAC44, which is 44100.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// An Ogg page: "OggS", version, flags, the sample position (8 bytes), serial, sequence, checksum, the segment
// count and table, then the data. The first page holds the Vorbis identification header with the sample rate;
// the comment header starts the second.
constexpr std::size_t kOggHeader = 27;

// Straight into storage of the file's size: copied a piece at a time (or a byte at a time), the music alone took
// a noticeable share of the game's start.
std::vector<unsigned char> ReadAll(const std::filesystem::path& path) {
  // Opened at the end so that tellg gives the size. A file that cannot be opened yields an empty
  // vector.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  std::vector<unsigned char> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Cuts off the zero-filled tail if fewer bytes were read than expected.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

struct OggPage {
  std::size_t data = 0;  // offset of the page's data
  std::size_t end = 0;   // offset just past it
};

std::optional<OggPage> PageAt(const std::vector<unsigned char>& bytes, std::size_t at) {
  // The size test must come first: the comparison and the segment count at byte 26 both need the
  // full header in memory.
  if (at + kOggHeader > bytes.size() || std::memcmp(&bytes[at], "OggS", 4) != 0) return std::nullopt;
  const std::size_t segments = bytes[at + 26];
  if (at + kOggHeader + segments > bytes.size()) return std::nullopt;
  std::size_t size = 0;
  // Each table entry is the length of one segment, so entries 255, 255 and 40 make 550 bytes of
  // data.
  for (std::size_t k = 0; k < segments; ++k) size += bytes[at + kOggHeader + k];
  const OggPage page{at + kOggHeader + segments, at + kOggHeader + segments + size};
  if (page.end > bytes.size()) return std::nullopt;
  return page;
}

// The sample rate from the identification header; 0 when the file is not Ogg Vorbis.
std::uint64_t VorbisRate(const std::vector<unsigned char>& bytes) {
  const auto first = PageAt(bytes, 0);
  // Sixteen bytes are needed because the rate fills offsets 12 to 15, after the type byte, the
  // word vorbis, the version and the channel count.
  if (!first || first->end < first->data + 16 || bytes[first->data] != 1 ||
      std::memcmp(&bytes[first->data + 1], "vorbis", 6) != 0)
    return 0;
  return ReadLe(&bytes[first->data + 12], 4);
}

bool SameLetter(char a, char b) {
  return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

// The value of the comment `key` ("KEY=value", the key in any case), from the comment header.
std::optional<std::string> VorbisComment(const std::vector<unsigned char>& bytes, std::string_view key) {
  const auto first = PageAt(bytes, 0);
  std::vector<unsigned char> packet;  // the comment header may run over a few pages; it comes first
  // Starts at the second page and stops at a page that fails PageAt or once 64 KiB is gathered.
  // The limit is tested before a page is added, so the last one may run past it.
  for (auto page = first ? PageAt(bytes, first->end) : std::nullopt; page && packet.size() < (1u << 16);
       page = PageAt(bytes, page->end))
    packet.insert(packet.end(), bytes.begin() + page->data, bytes.begin() + page->end);
  std::size_t at = 7;
  // Reads a number and steps past it, or returns false without moving when fewer than four bytes
  // remain.
  const auto u32 = [&](std::uint64_t& out) {
    if (at + 4 > packet.size()) return false;
    out = ReadLe(&packet[at], 4);
    at += 4;
    return true;
  };
  std::uint64_t length = 0, count = 0;
  // The order matters: check the header, read the vendor string's length, step over that string,
  // then read the comment count. Each failed test stops the reads after it.
  if (packet.size() < 7 || packet[0] != 3 || std::memcmp(&packet[1], "vorbis", 6) != 0 || !u32(length) ||
      (at += length) > packet.size() || !u32(count))
    return std::nullopt;
  // The count comes from the file, so every entry is also checked against the packet's end; too
  // large a count just ends the loop.
  for (std::uint64_t k = 0; k < count && u32(length) && at + length <= packet.size(); ++k, at += length) {
    const std::string_view entry(reinterpret_cast<const char*>(&packet[at]), length);
    // The first equals sign must sit right after the key, at index 9 for LOOPSTART. That rules out
    // longer names and ensures the entry has enough letters to compare.
    if (entry.find('=') == key.size() && std::equal(key.begin(), key.end(), entry.begin(), SameLetter))
      return std::string(entry.substr(key.size() + 1));
  }
  return std::nullopt;
}

std::optional<float> OggLength(const std::vector<unsigned char>& bytes) {
  const auto rate = VorbisRate(bytes);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::size_t last = text.rfind("OggS");
  // A non-zero rate means the first page was valid, so rfind has at least that one to find.
  if (rate == 0 || last + kOggHeader > bytes.size()) return std::nullopt;
  // A final position of 441000 at 44100 samples a second gives 10 seconds. The division is done in
  // double, as a float cannot hold large sample counts exactly.
  return static_cast<float>(static_cast<double>(ReadLe(&bytes[last + 6], 8)) / static_cast<double>(rate));
}

std::optional<float> OggLoopStart(const std::vector<unsigned char>& bytes) {
  const auto rate = VorbisRate(bytes);
  const auto value = rate ? VorbisComment(bytes, "LOOPSTART") : std::nullopt;
  if (!value) return std::nullopt;
  std::uint64_t samples = 0;
  const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), samples);
  // The whole value must be digits: for 12x parsing stops at the x, and no loop point is reported.
  if (error != std::errc() || end != value->data() + value->size()) return std::nullopt;
  return static_cast<float>(static_cast<double>(samples) / static_cast<double>(rate));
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
      // The byte rate has to be known by now, so a data chunk ahead of the format chunk gives no
      // length.
      if (byteRate == 0) return std::nullopt;
      // For example, 352800 bytes at 176400 bytes a second last 2 seconds.
      return static_cast<float>(size) / static_cast<float>(byteRate);
    } else {
      in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to an even length
    }
  }
  return std::nullopt;
}

std::optional<float> OggVorbisLength(const std::filesystem::path& path) { return OggLength(ReadAll(path)); }

std::optional<float> OggVorbisLoopStart(const std::filesystem::path& path) { return OggLoopStart(ReadAll(path)); }

std::size_t AudioLibrary::LoadFolder(const std::filesystem::path& folder, AudioDevice& device) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".wav" || entry.path().extension() == ".ogg") files.push_back(entry.path());
  if (error) log::Warn("sounds: cannot read the folder {}: {}", folder.string(), error.message());
  // Directory order is unspecified. Sorting also settles which clip Find returns when two files
  // share a stem: Shoot.ogg is added before Shoot.wav, and the first match wins.
  std::sort(files.begin(), files.end());
  std::size_t loaded = 0;
  for (const auto& file : files) {
    std::optional<float> length;
    float loopStart = -1;
    if (file.extension() == ".ogg") {
      const std::vector<unsigned char> bytes = ReadAll(file);  // read once for both
      length = OggLength(bytes);
      loopStart = OggLoopStart(bytes).value_or(-1.0f);
    } else {
      length = WavLength(file);
    }
    // A loop point at or past the end is disregarded and the file loads as a plain clip. WAV files
    // keep -1 and so are not streamed.
    const bool music = length && loopStart >= 0 && loopStart < *length;
    // Zero covers both an unreadable length and a refusal by the device, so past the check below
    // length holds a value.
    const ClipHandle handle = !length ? 0 : music ? device.LoadStream(file.string()) : device.LoadClip(file.string());
    if (handle == 0) {
      log::Warn("sounds: skipping {}: not a readable PCM WAV or Ogg Vorbis file", file.string());
      continue;
    }
    Add({file.stem().string(), handle, *length, music ? loopStart : 0.0f});
    ++loaded;
  }
  return loaded;
}

const AudioClip& AudioLibrary::Add(AudioClip clip) { return clips_.emplace_back(std::move(clip)); }

const AudioClip* AudioLibrary::Find(std::string_view name) const {
  // The comparison is exact, so letter case counts.
  auto it = std::find_if(clips_.begin(), clips_.end(), [name](const AudioClip& c) { return c.name == name; });
  return it == clips_.end() ? nullptr : &*it;
}

}  // namespace engine
