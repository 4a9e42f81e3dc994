// `hoopduel simulate`: whole matches, headless and as fast as the machine allows, between a CPU level and a
// scripted player bot, spread over worker processes; prints JSON with each match's scores, baskets by kind and
// times, and a summary of the matches that came to a result. With `report`, the balance report instead: every
// level of the game against every bot. The same seed gives the same matches (only the wall times differ),
// whatever the number of workers.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/tools/simulated_match.hpp"

namespace hoopduel::app {

struct SimulateOptions {
  std::filesystem::path assets;
  std::string level = "AI";
  int matches = 1;                    // with `report`: per level and bot
  unsigned long long seed = 0;        // match k plays with seed + k
  std::string bot = "chaser";
  std::string bot2;                   // empty: the CPU level plays the right half
  std::optional<float> matchSeconds;  // instead of the configured match length
  std::optional<float> cutOffSeconds;  // give a match up after this much game time
  int jobs = 0;                        // worker processes; 0: one per core
  std::string trace;                   // write every match's trace lines here, in match order
  bool report = false;
  bool json = false;  // the report as JSON rather than a table
  bool progress = false;  // count the report's matches on the error stream as they come in (for a terminal)
};

// Match `index` of a run: against `level` with `bot`, played with the run's seed + index, so a match can be
// played again alone with that seed.
MatchSetup MatchOf(const SimulateOptions& options, const std::string& level, const std::string& bot, int index);

// 0 when every match ran, 1 when the level could not play or a worker failed, 2 for bad options or game data.
int Simulate(const SimulateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace hoopduel::app
