// `hoopduel simulate --report`: every CPU level of the configuration's AI_CPU list against every reference
// player bot, many seeded matches each, spread over worker processes; one row per level and bot with the bot's
// win rate and its 95 % (Wilson) interval, the mean score margin, baskets by kind, the overtime share, the
// matches given up on and the longest a character hung still in the air. A table for people or JSON for machines;
// the same seed gives the same report.
#pragma once

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/tools/simulate.hpp"

namespace hoopduel::app {

// The 95 % Wilson score interval of a rate of `wins` in `n` trials, as {low, high}; {0, 1} when n is 0.
std::array<double, 2> WilsonInterval(int wins, int n);

class BalanceReport {
 public:
  // `levelList`: the configuration's AI_CPU; a level listed more than once plays once.
  BalanceReport(const SimulateOptions& options, const std::vector<std::string>& levelList);

  // Plays every match and prints the report; returns the exit status of `simulate`.
  int Run(std::ostream& out, std::ostream& err);

 private:
  struct Level {
    std::string name;
    std::vector<int> indices;  // where AI_CPU lists it
  };
  // The totals of one level against one bot.
  struct Row {
    int matches = 0;
    int finished = 0;
    int botWins = 0;
    int margin = 0;  // the bot's points minus the CPU's, over the finished matches
    int overtime = 0;  // finished matches that needed an extra period
    double longestStillInAir = 0;  // seconds, over every match of the row
    std::map<std::string, std::map<std::string, int>> baskets;  // scorer -> badge -> count
  };

  int MatchesPerRow() const { return options_.matches; }
  int RowOf(int task) const { return task / MatchesPerRow(); }
  MatchSetup SetupOf(int task) const;
  void Count(int task, const nlohmann::ordered_json& result);
  nlohmann::ordered_json RowJson(int row) const;
  void PrintTable(std::ostream& out, double wall) const;

  SimulateOptions options_;
  std::vector<Level> levels_;
  std::vector<std::string> bots_;
  std::vector<Row> rows_;  // level by level, the bots in order within each
};

}  // namespace hoopduel::app
