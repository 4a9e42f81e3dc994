// Replay files, one JSON object per line: what a recorded run started from (version, seed, data fingerprints,
// date, flags, profile), then every step's frame time, input events and state fingerprint; writing and reading.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.hpp"
#include "engine/json/record.hpp"
#include "engine/store/key_value_store.hpp"

namespace hoopduel::app {

// The first line's fields, less the profile.
struct ReplayStart {
  // Format 2 fingerprints the objects of the two-player mode too; a format 1 replay was recorded before they
  // existed and is checked without them.
  std::string format = "hoopduel replay 2";
  std::string version;
  std::string seed;  // in decimal: JSON numbers stop short of 64 bits
  std::string configHash;
  std::string scriptsHash;
  int day = 1, month = 1, year = 1970;
  bool ads = false;
  bool dev = false;
  JSON_RECORD(format, version, seed, configHash, scriptsHash, day, month, year, ads, dev)

  // The fingerprint era of the format: 1 or 2; 0 for a format this program does not read.
  int Era() const;
};

struct ReplayStep {
  float delta = 0;  // the frame's real time, seconds
  std::vector<engine::InputEvent> events;
  std::uint64_t state = 0;  // the game's fingerprint after the frame
};

struct Replay {
  ReplayStart start;
  engine::KeyValueStore::Entries profile;
  std::vector<ReplayStep> steps;
};

// Hours of play (a quiet step takes some fifty bytes); a larger file is refused by name.
inline constexpr std::size_t kReplayFileLimit = 64u * 1024 * 1024;

// Reads a replay; on failure nothing, with `error` as "file:line: message".
std::optional<Replay> ParseReplay(std::string_view text, std::string_view source, std::string& error);
std::optional<Replay> ReadReplay(const std::filesystem::path& path, std::string& error);

// Writes a replay as the run goes: the first line at once, then a line per step, each flushed, so a run that
// ends badly still leaves every step it played.
class ReplayWriter {
 public:
  // Null, with `error` saying why, when the file cannot be written.
  static std::unique_ptr<ReplayWriter> Create(const std::filesystem::path& path, const ReplayStart& start,
                                              const engine::KeyValueStore::Entries& profile, std::string& error);
  void Write(const ReplayStep& step);
  // False once a write has failed (a full disk); the run goes on.
  bool Good() const { return file_.good(); }

 private:
  explicit ReplayWriter(std::ofstream file) : file_(std::move(file)) {}
  std::ofstream file_;
};

std::string FormatStartLine(const ReplayStart& start, const engine::KeyValueStore::Entries& profile);
std::string FormatStepLine(const ReplayStep& step);

}  // namespace hoopduel::app
