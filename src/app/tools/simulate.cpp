/*
 * Plays a batch of simulated matches and prints them as one JSON document, or hands the run to the
 * balance report. Simulate is the way in: it refuses bad options first, then reads the game data
 * and CPU scripts, and starts matches once both have passed. PlayMatches gives the worker pool a
 * setup per match from MatchOf, gathers the records in match order and has Summary total them.
 */
#include "app/tools/simulate.hpp"

#include "app/config/cpu_scripts.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/game_host.hpp"
#include "app/tools/balance_report.hpp"
#include "app/tools/player_bot.hpp"
#include "app/tools/simulated_match.hpp"
#include "engine/core/log.hpp"

namespace hoopduel::app {
namespace {

using Json = nlohmann::ordered_json;
using WallClock = std::chrono::steady_clock;

// Totals over the matches that came to a result; a match given up on counts only as unfinished.
Json Summary(const Json& matches, double wall) {
  int cpuWins = 0, playerWins = 0, cpuPoints = 0, playerPoints = 0, finished = 0;
  Json unfinished = Json::array();
  Json baskets = {{"cpu", Json::object()}, {"player", Json::object()}};
  for (const Json& m : matches) {
    if (m["ended"] != "result") {
      unfinished.push_back(m["index"]);
      continue;
    }
    const int cpu = m["cpu"], player = m["player"];
    ++finished;
    cpuPoints += cpu;
    playerPoints += player;
    // An equal score would add to neither side's wins, so the two win counts can sum to less than
    // the finished matches.
    cpuWins += cpu > player;
    playerWins += player > cpu;
    for (const char* scorer : {"cpu", "player"})
      for (const auto& [badge, count] : m["baskets"][scorer].items())
        baskets[scorer][badge] = baskets[scorer].value(badge, 0) + count.get<int>();
  }
  // With no finished match the divisor is 1, so both means come out as 0 rather than a division by
  // zero. As a double it keeps fractions: 7 points over 2 matches give 3.5.
  const double n = std::max(finished, 1);
  return {{"matches", matches.size()},    {"finished", finished},
          {"unfinished", unfinished.size()}, {"unfinished_matches", unfinished},
          {"cpu_wins", cpuWins},          {"player_wins", playerWins},
          {"cpu_points", cpuPoints},      {"player_points", playerPoints},
          {"cpu_mean", cpuPoints / n},    {"player_mean", playerPoints / n},
          {"baskets", baskets},           {"wall_seconds", wall}};
}

std::string CheckOptions(const SimulateOptions& options) {
  std::vector<std::string> bots{options.bot};
  if (!options.bot2.empty()) bots.push_back(options.bot2);
  // MatchRun dereferences what PlayerBot::Parse returns without testing it, so an unknown name has
  // to be stopped here.
  for (const std::string& bot : bots)
    if (!PlayerBot::Parse(bot)) return "no bot is called \"" + bot + "\" (" + PlayerBot::Names() + ")";
  if (options.report && !options.bot2.empty()) return "--bot2 plays matches, not the report";
  if (options.matches < 1) return "--matches must be at least 1";
  if (options.jobs < 0) return "--jobs must be at least 1";
  if (options.report && !options.trace.empty()) return "--trace traces matches, not the report";
  // An unset value passes and leaves the default in force. Infinity must be refused: as a cut-off
  // it would let a match that never settles run on for good.
  for (const auto& [flag, value] : {std::pair{"--match-seconds", options.matchSeconds},
                                    std::pair{"the cut-off", options.cutOffSeconds}})
    if (value && !(std::isfinite(*value) && *value > 0))
      return std::string(flag) + " must be a number of seconds above 0";
  return "";
}

// Reads the game data once before any match: a broken configuration is reported here, not by every worker.
std::string CheckGameData(const SimulateOptions& options, const GameConfig& config) {
  const auto& levels = config.match.AI_CPU;
  if (options.report || std::find(levels.begin(), levels.end(), options.level) != levels.end()) return "";
  return "level " + options.level + " cannot play: match.json's AI_CPU does not list it";
}

int PlayMatches(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
  std::ofstream trace;
  if (!options.trace.empty()) {
    // Opened before the first match, so a path that cannot be written costs no playing time.
    // Opening empties an existing file, even if the run fails later.
    trace.open(options.trace);
    if (!trace) {
      err << "hoopduel simulate: cannot write the trace to " << options.trace << "\n";
      return 2;
    }
  }
  const auto wallStart = WallClock::now();
  Json matches = Json::array();
  // The setup is built from the index alone, because the pool may ask for the same match again, as
  // when it words a fault. Records arrive in match order, so neither the array nor the trace needs
  // sorting.
  const std::string fault = PlaySimulatedMatches(
      options.matches, options.jobs, [&](int k) { return MatchOf(options, options.level, options.bot, k); },
      [&](int k, MatchRecord& record) {
        // Each match's lines open with a line that says which match follows.
        if (trace.is_open())
          trace << Json{{"match", k}, {"seed", record.result["seed"]}}.dump() << '\n' << record.trace;
        // The move comes last: the trace's opening line above still reads the seed from this
        // result.
        matches.push_back(std::move(record.result));
      });
  // A fault drops the matches gathered so far, so the output stream gets either the whole document
  // or nothing.
  if (!fault.empty()) {
    err << "hoopduel simulate: " << fault << "\n";
    return 1;
  }
  const double wall = std::chrono::duration<double>(WallClock::now() - wallStart).count();
  Json run{{"level", options.level}, {"bot", options.bot}};
  // A two-player match: "player" is the left bot's side, "cpu" the right one's, as on the court.
  if (!options.bot2.empty()) run = {{"bot", options.bot}, {"bot2", options.bot2}};
  run["seed"] = options.seed;
  // Copied, not moved, since Summary reads the same array on the next line.
  run["matches"] = matches;
  run["summary"] = Summary(matches, wall);
  out << run.dump(2) << "\n";
  return 0;
}

}  // namespace

MatchSetup MatchOf(const SimulateOptions& options, const std::string& level, const std::string& bot, int index) {
  MatchSetup setup;
  setup.assets = options.assets;
  setup.level = level;
  setup.bot = bot;
  setup.bot2 = options.bot2;
  // The sum is unsigned, so a seed near the top of the range wraps round to 0 instead of
  // overflowing.
  setup.seed = options.seed + static_cast<unsigned long long>(index);
  setup.index = index;
  setup.matchSeconds = options.matchSeconds;
  setup.cutOffSeconds = options.cutOffSeconds;
  setup.trace = !options.trace.empty();
  return setup;
}

int Simulate(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
  if (const std::string bad = CheckOptions(options); !bad.empty()) {
    err << "hoopduel simulate: " << bad << "\n";
    return 2;
  }
  std::vector<std::string> levels;
  try {
    const GameData data = GameData::Read(options.assets);
    // A level whose script does not read would only stand there: refused, with its file and line, as at start.
    CheckCpuScripts(data.config, options.assets);
    if (const std::string fault = CheckGameData(options, data.config); !fault.empty()) {
      err << "hoopduel simulate: " << fault << "\n";
      return 1;
    }
    // Copied out because the game data ends with the try block, while the balance report needs the
    // list after it.
    levels = data.config.match.AI_CPU;
  } catch (const ConfigError& e) {
    err << "hoopduel: " << e.what() << "\n";
    return 2;
  }
  // The caller's level is kept so that a verbose run gets its info lines back once the matches are
  // over.
  const engine::log::Level previous = engine::log::GetLevel();
  engine::log::SetLevel(engine::log::Level::Warning);
  const int status = options.report ? BalanceReport(options, levels).Run(out, err) : PlayMatches(options, out, err);
  engine::log::SetLevel(previous);
  return status;
}

}  // namespace hoopduel::app
