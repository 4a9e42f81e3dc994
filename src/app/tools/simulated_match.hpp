// One whole simulated match, headless, between a CPU level and a scripted player bot: builds the game, opens
// the match the way the home screen does, plays it to the result screen (or gives up on it), and tells its
// scores, baskets by kind, extra periods and times, with the trace when asked for.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace hoopduel::app {

struct GameData;

struct MatchSetup {
  std::filesystem::path assets;
  std::string level = "AI";
  std::string bot = "chaser";
  std::string bot2;  // a bot on the right half instead of the CPU level: a two-player match; empty: the CPU
  unsigned long long seed = 0;
  int index = 0;                      // the match's number in its run, reported with it
  std::optional<float> matchSeconds;  // instead of the configured match length
  std::optional<float> cutOffSeconds;  // give up after this much game time (default: after six extra periods)
  bool trace = false;                  // keep the game's trace lines
};

// What a match told, as it travels between processes: one JSON line (the result, or {"fault": …} when the
// level could not play), then the trace lines, if any.
struct MatchRecord {
  nlohmann::ordered_json result;
  std::string fault;
  std::string trace;

  bool Finished() const { return result.value("ended", "") == "result"; }
  std::string Pack() const;
  static MatchRecord Unpack(const std::string& text);
};

// Plays the match; throws ConfigError when the game data cannot be read.
MatchRecord PlaySimulatedMatch(const MatchSetup& setup);
// Plays the match from game data read before (from setup.assets).
MatchRecord PlaySimulatedMatch(const MatchSetup& setup, const GameData& data);

// Plays matches 0 … count−1 over `jobs` worker processes (0: one per core) and hands each one's record to `take`
// in match order. Returns "" when all were played, else what stopped the run: a level that cannot play ("level
// AI_05 cannot play: …") or a worker that failed.
std::string PlaySimulatedMatches(int count, int jobs, const std::function<MatchSetup(int)>& setupOf,
                                 const std::function<void(int, MatchRecord&)>& take);

}  // namespace hoopduel::app
