/*
 * Runs the match simulator and the CPU script checker as plain functions, with string streams in
 * place of the console, and judges them by status and printed text. Short gives the options and
 * RunSimulate turns a run into JSON without its wall times, so two runs can be compared whole.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/tools/lint_cpu.hpp"
#include "app/tools/simulate.hpp"

namespace hoopduel::app {
namespace {

nlohmann::json RunSimulate(const SimulateOptions& options, int* status) {
  std::ostringstream out, err;
  *status = Simulate(options, out, err);
  // A failed run gives back its error text in place of results, so the assertions that print the
  // JSON show the cause.
  if (*status != 0) return {{"error", err.str()}};
  nlohmann::json result = nlohmann::json::parse(out.str());
  // Everything but the wall times must repeat for a seed.
  for (auto& match : result["matches"]) match.erase("wall_seconds");
  result["summary"].erase("wall_seconds");
  return result;
}

SimulateOptions Short() {
  SimulateOptions options;
  options.assets = HOOPDUEL_ASSET_DIR;
  options.matches = 3;
  options.seed = 42;
  options.matchSeconds = 30;
  return options;
}

TEST(Simulate, ShortMatchesRepeatForASeedAndTheCpuScores) {
  int status = 0;
  const nlohmann::json first = RunSimulate(Short(), &status);
  ASSERT_EQ(status, 0) << first;
  EXPECT_EQ(RunSimulate(Short(), &status), first);
  ASSERT_EQ(first["matches"].size(), 3u);
  int cpuPoints = 0;
  for (const auto& match : first["matches"]) {
    cpuPoints += match["cpu"].get<int>();
    int fromBaskets = 0;
    for (const auto& [badge, count] : match["baskets"]["cpu"].items()) fromBaskets += count.get<int>();
    // A basket is worth at least two points, so three baskets need six or more.
    EXPECT_GE(match["cpu"].get<int>(), 2 * fromBaskets);
  }
  EXPECT_GT(cpuPoints, 0) << first;
  EXPECT_EQ(first["summary"]["cpu_points"], cpuPoints);
}

TEST(Simulate, RefusesUnknownBotsAndLevels) {
  SimulateOptions options = Short();
  options.bot = "nobody";
  int status = 0;
  RunSimulate(options, &status);
  EXPECT_EQ(status, 2);
  // Fresh options drop the unknown bot, leaving the level as the only cause of failure.
  options = Short();
  options.level = "AI_42";
  options.matches = 1;
  RunSimulate(options, &status);
  EXPECT_EQ(status, 1);
}

TEST(LintCpu, TheShippedScriptIsCleanAndAFaultyOneIsNot) {
  std::ostringstream out, err;
  EXPECT_EQ(LintCpuScripts({std::string(HOOPDUEL_ASSET_DIR) + "/cpu/AI.txt"}, "AI", out, err), 0) << out.str();
  EXPECT_EQ(LintCpuScripts({"/no/such/script.txt"}, "AI", out, err), 1);
  // The stream still holds the earlier output, hence a search rather than an exact match.
  EXPECT_NE(out.str().find("/no/such/script.txt:0: cannot read the file"), std::string::npos);
  EXPECT_EQ(LintCpuScripts({}, "NoLevel", out, err), 2);
}

}  // namespace
}  // namespace hoopduel::app
