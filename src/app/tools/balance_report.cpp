/*
 * Plays each distinct CPU level against each player bot and reports the outcome as a table or
 * JSON. The constructor folds the level list and sizes one row of totals per level and bot. Run
 * numbers the matches as one flat range of tasks, and the same division by matches per row serves
 * SetupOf, which picks the match to play, and Count, which adds its result. RowJson then derives
 * the rates that both outputs show. Run does not reset the totals, so a second call would add to
 * the first.
 */
#include "app/tools/balance_report.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/tools/player_bot.hpp"
#include "app/tools/simulated_match.hpp"
#include "match/basket_kind.hpp"

namespace hoopduel::app {
namespace {

using Json = nlohmann::ordered_json;
using WallClock = std::chrono::steady_clock;

constexpr double kZ95 = 1.959963984540054;
// The order of the slash-separated basket figures; the legend in PrintTable spells out the same
// order, so change both together.
constexpr std::array kKinds{BasketKind::Point_2, BasketKind::Point_3, BasketKind::CleanShot, BasketKind::SlamDunk};
// Keys into the match result. The bot's side is "player", and PrintTable's column order relies on
// it coming first.
constexpr std::array kScorers{"player", "cpu"};

std::string Format(const char* pattern, double value) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// Where AI_CPU lists a level, with runs folded: "0-8", "1,4-6".
std::string Places(const std::vector<int>& indices) {
  std::string text;
  for (std::size_t k = 0; k < indices.size(); ++k) {
    // For {1,4,5,6}, k = 1 moves last to 3 and adds ",4-6"; k then jumps to last so the run is not
    // listed again. This needs ascending indices, which the constructor's loop gives.
    std::size_t last = k;
    while (last + 1 < indices.size() && indices[last + 1] == indices[last] + 1) ++last;
    text += (text.empty() ? "" : ",") + std::to_string(indices[k]);
    if (last > k) text += "-" + std::to_string(indices[last]);
    k = last;
  }
  return text;
}

}  // namespace

std::array<double, 2> WilsonInterval(int wins, int n) {
  if (n <= 0) return {0, 1};
  const double p = static_cast<double>(wins) / n, z2 = kZ95 * kZ95;
  // At the extremes the interval keeps its width: 0 wins of 10 gives centre and half of about
  // 0.139 each, so {0, 0.278}. The clamps below catch rounding just past 0 or 1.
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4.0 * n * n)) / (1 + z2 / n);
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

BalanceReport::BalanceReport(const SimulateOptions& options, const std::vector<std::string>& levelList)
    : options_(options), bots_(PlayerBot::AllNames()) {
  for (int k = 0; k < static_cast<int>(levelList.size()); ++k) {
    // A list of A, B, A becomes A with indices {0, 2} and B with {1}, in order of first listing.
    auto known = std::find_if(levels_.begin(), levels_.end(), [&](const Level& l) { return l.name == levelList[k]; });
    if (known == levels_.end()) levels_.push_back({levelList[k], {k}});
    else known->indices.push_back(k);
  }
  rows_.resize(levels_.size() * bots_.size());
}

// Task t is match t % M of row t / M; every row plays the same seeds, so the levels meet the same luck.
MatchSetup BalanceReport::SetupOf(int task) const {
  // With 100 matches per row and three bots, task 450 is row 4: level 4 / 3 = 1, bot 4 % 3 = 1,
  // match 50.
  const int row = RowOf(task);
  return MatchOf(options_, levels_[row / bots_.size()].name, bots_[row % bots_.size()], task % MatchesPerRow());
}

void BalanceReport::Count(int task, const Json& result) {
  Row& row = rows_[RowOf(task)];
  ++row.matches;
  row.longestStillInAir = std::max(row.longestStillInAir, result["longest_still_in_air_seconds"].get<double>());
  // A match without a result adds only to the match count and the air time; its score stays out of
  // wins, margin and baskets.
  if (result["ended"] != "result") return;
  const int bot = result["player"], cpu = result["cpu"];
  ++row.finished;
  row.botWins += bot > cpu;
  row.margin += bot - cpu;
  row.overtime += result["extra_periods"].get<int>() > 0;
  for (const char* scorer : kScorers)
    for (const auto& [badge, count] : result["baskets"][scorer].items()) row.baskets[scorer][badge] += count.get<int>();
}

int BalanceReport::Run(std::ostream& out, std::ostream& err) {
  const auto wallStart = WallClock::now();
  const int tasks = static_cast<int>(rows_.size()) * MatchesPerRow();
  const std::string fault = PlaySimulatedMatches(
      tasks, options_.jobs, [this](int t) { return SetupOf(t); },
      [&](int t, MatchRecord& record) {
        Count(t, record.result);
        if (options_.progress) err << "\rplayed " << t + 1 << " of " << tasks << " matches" << std::flush;
      });
  if (options_.progress) err << "\n";
  // A fault returns before any output, so out does not receive a partial report.
  if (!fault.empty()) {
    err << "hoopduel simulate: " << fault << "\n";
    return 1;
  }
  const double wall = std::chrono::duration<double>(WallClock::now() - wallStart).count();
  if (!options_.json) {
    PrintTable(out, wall);
    return 0;
  }
  Json rows = Json::array();
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) rows.push_back(RowJson(r));
  // wall_seconds is measured time, so it can differ between runs of the same seed.
  out << Json{{"seed", options_.seed}, {"matches_per_row", MatchesPerRow()}, {"rows", rows}, {"wall_seconds", wall}}
             .dump(2)
      << "\n";
  return 0;
}

Json BalanceReport::RowJson(int r) const {
  const Row& row = rows_[r];
  const Level& level = levels_[r / bots_.size()];
  const auto [low, high] = WilsonInterval(row.botWins, row.finished);
  // Rates are over finished matches. The floor of 1 gives a row without any zeros instead of a
  // division by zero, while its interval reads {0, 1}.
  const double n = std::max(row.finished, 1);
  Json baskets = Json::object();
  for (const char* scorer : kScorers) {
    baskets[scorer] = Json::object();
    const auto found = row.baskets.find(scorer);
    for (BasketKind kind : kKinds) {
      const std::string name(BasketKindName(kind));
      // Count adds a badge only when a result lists it, so a missing entry reads as 0.
      const int count = found == row.baskets.end() || !found->second.contains(name) ? 0 : found->second.at(name);
      baskets[scorer][name] = count / n;
    }
  }
  return {{"level", level.name},
          {"ai_cpu_indices", level.indices},
          {"bot", bots_[r % bots_.size()]},
          {"matches", row.matches},
          {"finished", row.finished},
          {"unfinished", row.matches - row.finished},
          {"bot_wins", row.botWins},
          {"bot_win_rate", row.botWins / n},
          {"bot_win_rate_95", {low, high}},
          {"mean_margin", row.margin / n},
          {"baskets_per_match", baskets},
          {"overtime_share", row.overtime / n},
          {"longest_still_in_air_seconds", row.longestStillInAir}};
}

void BalanceReport::PrintTable(std::ostream& out, double wall) const {
  out << "Balance report: seed " << options_.seed << ", " << MatchesPerRow() << " matches per level and bot, "
      << Format("%.1f", wall) << " s\n"
      << "Win rate and margin are the bot's (its points minus the CPU's); baskets are per match, "
         "as 2-point/3-point/clean/dunk; air is the longest a character hung still in the air.\n\n";
  char line[256];
  std::snprintf(line, sizeof line, "%-18s %-10s %7s %12s %7s %-19s %-19s %8s %10s %7s\n", "level (AI_CPU)", "bot",
                "wins", "95 % range", "margin", "bot baskets", "cpu baskets", "overtime", "unfinished", "air");
  out << line;
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    const Json row = RowJson(r);
    const auto interval = row["bot_win_rate_95"];
    std::string baskets[2];
    for (int s = 0; s < 2; ++s)
      for (BasketKind kind : kKinds)
        baskets[s] += (baskets[s].empty() ? "" : "/") +
                      Format("%.2f", row["baskets_per_match"][kScorers[s]][std::string(BasketKindName(kind))]);
    const std::string level = row["level"].get<std::string>() + " (" + Places(row["ai_cpu_indices"]) + ")";
    // The widths match the header's once literal signs are counted: the range column's 12 is 5 + 1
    // + 5 + 1.
    std::snprintf(line, sizeof line, "%-18s %-10s %6.1f%% %5.1f-%5.1f%% %+7.2f %-19s %-19s %7.1f%% %10d %5.2f s\n",
                  level.c_str(), row["bot"].get<std::string>().c_str(), 100 * row["bot_win_rate"].get<double>(),
                  100 * interval[0].get<double>(), 100 * interval[1].get<double>(), row["mean_margin"].get<double>(),
                  baskets[0].c_str(), baskets[1].c_str(), 100 * row["overtime_share"].get<double>(),
                  row["unfinished"].get<int>(), row["longest_still_in_air_seconds"].get<double>());
    out << line;
  }
}

}  // namespace hoopduel::app
