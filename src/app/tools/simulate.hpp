// `hoopduel simulate`: whole matches, headless and as fast as the machine allows, between a CPU level and the
// scripted player bot; prints JSON with each match's scores, baskets by kind and times, and a summary. The same
// seed gives the same matches (only the wall times differ).
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace hoopduel::app {

struct SimulateOptions {
  std::filesystem::path assets;
  std::string level = "AI";
  int matches = 1;
  unsigned long long seed = 0;
  std::string bot = "chaser";
  float matchSeconds = -1;  // the configured match length when not above 0
};

// 0 when every match ran, 1 when the level could not play, 2 for bad options or game data.
int Simulate(const SimulateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace hoopduel::app
