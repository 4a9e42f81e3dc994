/*
 * Plays short simulated matches through Simulate and reads its JSON, its traces and its printed
 * table. Most tests start from the options of Short(), change a few, and go through RunSimulate,
 * which removes the wall times so that whole results can be compared for equality. The number of
 * workers must not change a result, and bad options, levels or scripts must end in a status and a
 * short message. The script checker and the confidence interval used for win rates are tested
 * directly.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/tools/balance_report.hpp"
#include "app/tools/lint_cpu.hpp"
#include "app/tools/simulate.hpp"

namespace hoopduel::app {
namespace {

using Json = nlohmann::json;

// Runs simulate and drops the wall times, the only part that may differ between two runs of a seed.
Json RunSimulate(const SimulateOptions& options, int* status) {
  // On failure the output is not parsed; the error text comes back under "error", where the
  // refusal tests look for it.
  std::ostringstream out, err;
  *status = Simulate(options, out, err);
  if (*status != 0) return {{"error", err.str()}};
  Json result = Json::parse(out.str());
  result.erase("wall_seconds");
  // If there is no "matches" key, the brackets add a null one and the loop runs zero times.
  // Erasing a key from null would throw, which is why "summary" is looked for first.
  for (auto& match : result["matches"]) match.erase("wall_seconds");
  if (result.contains("summary")) result["summary"].erase("wall_seconds");
  return result;
}

// One worker and a fixed seed make the baseline. The trace test counts on seed 42 and three
// matches.
SimulateOptions Short() {
  SimulateOptions options;
  options.assets = HOOPDUEL_ASSET_DIR;
  options.matches = 3;
  options.seed = 42;
  options.matchSeconds = 30;
  options.jobs = 1;
  return options;
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A folder for each process and test, needed only by the tests that write traces or change the
// assets.
struct SimulateRun : ::testing::Test {
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("hoopduel_simulate_" + std::to_string(::getpid()) + "_" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(folder); }
  void TearDown() override { std::filesystem::remove_all(folder); }
};

// Worker processes play the same matches as one process, and the traces come out in match order.
TEST_F(SimulateRun, WorkersGiveTheSameMatchesAndTracesAsOneProcess) {
  SimulateOptions one = Short();
  one.trace = (folder / "one.jsonl").string();
  // Copied after the first trace path is set, so the two runs differ only in their workers and in
  // where they write the trace.
  SimulateOptions three = one;
  three.jobs = 3;
  three.trace = (folder / "three.jsonl").string();
  int status = 0;
  const Json first = RunSimulate(one, &status);
  ASSERT_EQ(status, 0) << first;
  EXPECT_EQ(RunSimulate(three, &status), first);
  ASSERT_EQ(first["matches"].size(), 3u);
  int cpuPoints = 0;
  for (const auto& match : first["matches"]) {
    cpuPoints += match["cpu"].get<int>();
    int fromBaskets = 0;
    for (const auto& [badge, count] : match["baskets"]["cpu"].items()) fromBaskets += count.get<int>();
    // Each counted basket is worth at least two points, so the score cannot be lower than twice
    // their number.
    EXPECT_GE(match["cpu"].get<int>(), 2 * fromBaskets);
  }
  // Without a single CPU point the sums above would agree at zero and prove nothing.
  EXPECT_GT(cpuPoints, 0) << first;
  EXPECT_EQ(first["summary"]["cpu_points"], cpuPoints);

  const std::string trace = ReadAll(one.trace);
  EXPECT_EQ(ReadAll(three.trace), trace);
  std::istringstream lines(trace);
  std::vector<Json> heads;
  int events = 0;
  for (std::string line; std::getline(lines, line);) {
    const Json parsed = Json::parse(line);
    // Lines with "match" open a match's part of the trace; the others are checked for the event
    // that ends one.
    if (parsed.contains("match")) heads.push_back(parsed);
    events += parsed.contains("event") && parsed["event"] == "match_end";
  }
  // Match k is played with seed 42 + k whichever worker takes it, and the list also fixes the
  // order of the parts.
  EXPECT_EQ(heads, (std::vector<Json>{{{"match", 0}, {"seed", 42}}, {{"match", 1}, {"seed", 43}},
                                      {{"match", 2}, {"seed", 44}}}));
  EXPECT_EQ(events, 3);
}

TEST(Simulate, AMatchGivenUpOnIsUnfinishedAndCountsForNoSide) {
  SimulateOptions options = Short();
  options.matches = 2;
  options.jobs = 2;
  // Less than the 30 seconds a match lasts here, so both matches are cut off.
  options.cutOffSeconds = 12;  // the countdown and a few seconds of play: no match can end
  int status = 0;
  const Json run = RunSimulate(options, &status);
  ASSERT_EQ(status, 0) << run;
  for (const auto& match : run["matches"]) EXPECT_EQ(match["ended"], "unfinished");
  const Json& summary = run["summary"];
  EXPECT_EQ(summary["finished"], 0);
  EXPECT_EQ(summary["unfinished"], 2);
  // Matches are named by their index from 0.
  EXPECT_EQ(summary["unfinished_matches"], Json::array({0, 1}));
  // Points made before the cut-off are left out of the totals too.
  for (const char* total : {"cpu_wins", "player_wins", "cpu_points", "player_points"})
    EXPECT_EQ(summary[total], 0) << total;
}

// Status 2 stands for bad options or unreadable data, status 1 for a level that is not listed.
TEST(Simulate, RefusesBadOptionsUnknownBotsAndLevels) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*spoil)(SimulateOptions&);
    int status;
  };
  const Case cases[] = {
      {"unknown bot", [](SimulateOptions& o) { o.bot = "nobody"; }, 2},
      {"no matches", [](SimulateOptions& o) { o.matches = 0; }, 2},
      {"zero seconds", [](SimulateOptions& o) { o.matchSeconds = 0; }, 2},
      {"nan seconds", [](SimulateOptions& o) { o.matchSeconds = std::nanf(""); }, 2},
      {"negative cut-off", [](SimulateOptions& o) { o.cutOffSeconds = -1; }, 2},
      {"traced report", [](SimulateOptions& o) { o.report = true, o.trace = "report.jsonl"; }, 2},
      {"missing data", [](SimulateOptions& o) { o.assets = "/no/such/folder"; }, 2},
      {"unlisted level", [](SimulateOptions& o) { o.level = "AI_42"; }, 1},
  };
  for (const Case& c : cases) {
    SimulateOptions options = Short();
    // Has to come before the case's own change, or it would undo the "no matches" case.
    options.matches = 1;
    c.spoil(options);
    int status = 0;
    // A run that wrongly succeeds has no "error" key and gives an empty text, which then fails
    // both checks below.
    const std::string error = RunSimulate(options, &status).value("error", "");
    EXPECT_EQ(status, c.status) << c.name;
    // Exactly one line break: the message is neither missing nor followed by a usage text.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << c.name << ": " << error;
  }
}

// A broken behaviour script stops the run with its file and line, for one level's matches and for the report.
TEST_F(SimulateRun, ABrokenScriptIsRefusedWithItsFileAndLine) {
  // The assets are copied so that a script can be spoiled without touching the shipped ones.
  std::filesystem::copy(HOOPDUEL_ASSET_DIR, folder / "assets",
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
  std::ofstream(folder / "assets" / "cpu" / "AI_05.txt", std::ios::trunc) << "garbage line\n";
  for (bool report : {false, true}) {
    SimulateOptions options = Short();
    options.assets = folder / "assets";
    options.level = "AI_05";
    options.matches = 1;
    options.report = report;
    int status = 0;
    const std::string error = RunSimulate(options, &status).value("error", "");
    EXPECT_EQ(status, 2) << (report ? "report" : "matches");
    EXPECT_NE(error.find("AI_05.txt:"), std::string::npos) << error;
  }
}

// Every level of AI_CPU meets every bot, and the report reads the same whatever the number of workers.
TEST(BalanceReport, EveryLevelMeetsEveryBotTheSameWhateverTheWorkers) {
  SimulateOptions options = Short();
  options.report = true;
  options.json = true;
  options.matches = 2;
  options.matchSeconds = 12;
  options.cutOffSeconds = 30;  // the idle bot's ties would otherwise run extra periods to the default limit
  int status = 0;
  const Json one = RunSimulate(options, &status);
  ASSERT_EQ(status, 0) << one;
  options.jobs = 4;
  // Compares all rows at once, so both their order and their numbers must be free of the worker
  // count.
  EXPECT_EQ(RunSimulate(options, &status), one);
  // A set, so a pairing reported twice would make it smaller than the number of rows checked
  // further down.
  std::set<std::pair<std::string, std::string>> pairs;
  double longestStillInAir = 0;
  for (const auto& row : one["rows"]) {
    pairs.emplace(row["level"], row["bot"]);
    // A jump passes its top at once and a dunk holds the dunker at the rim for under two seconds; a character
    // held up in the air (perched on a rim) stays there.
    EXPECT_LT(row["longest_still_in_air_seconds"].get<double>(), 2.0) << row["level"] << " against " << row["bot"];
    longestStillInAir = std::max(longestStillInAir, row["longest_still_in_air_seconds"].get<double>());
    EXPECT_EQ(row["matches"], 2);
    // Ties cut off at 30 seconds count as unfinished, so only the sum is certain.
    EXPECT_EQ(row["finished"].get<int>() + row["unfinished"].get<int>(), 2);
    const double rate = row["bot_win_rate"], low = row["bot_win_rate_95"][0], high = row["bot_win_rate_95"][1];
    EXPECT_LE(low, rate);
    EXPECT_GE(high, rate);
  }
  EXPECT_TRUE(pairs.contains({"AI", "idle"}));
  EXPECT_TRUE(pairs.contains({"AI", "competent"}));
  EXPECT_EQ(pairs.size(), one["rows"].size());  // a level listed twice plays once
  // The upper limit in the loop would also hold if the time were always 0; one row above 0.3
  // seconds shows that it is measured.
  EXPECT_GT(longestStillInAir, 0.3) << "no dunk hung at the rim: the time is not measured";

  // The same report as a printed table, still with four workers; only a level, a bot and the
  // heading that ends a line are looked for.
  options.json = false;
  std::ostringstream table, err;
  ASSERT_EQ(Simulate(options, table, err), 0) << err.str();
  EXPECT_NE(table.str().find("AI (0"), std::string::npos) << table.str();
  EXPECT_NE(table.str().find("competent"), std::string::npos) << table.str();
  EXPECT_NE(table.str().find(" air\n"), std::string::npos) << table.str();
}

TEST(BalanceReport, WilsonIntervalsMatchTheirKnownValues) {
  struct Case {
    int wins, n;
    double low, high;
  };
  // For 5 of 10 with z = 1.96 the centre is 0.5 and the half width about 0.263, which gives 0.2366
  // to 0.7634. With 0 of 10 the upper end is 3.84 / 13.84 = 0.2775. No matches at all must give
  // the whole range from 0 to 1, not a division by zero.
  for (const Case& c : {Case{0, 10, 0.0, 0.2775}, Case{10, 10, 0.7225, 1.0}, Case{5, 10, 0.2366, 0.7634},
                        Case{81, 263, 0.2553, 0.3662}, Case{0, 0, 0.0, 1.0}}) {
    const auto [low, high] = WilsonInterval(c.wins, c.n);
    EXPECT_NEAR(low, c.low, 5e-4) << c.wins << "/" << c.n;
    EXPECT_NEAR(high, c.high, 5e-4) << c.wins << "/" << c.n;
  }
}

TEST(LintCpu, TheShippedScriptIsCleanAndAFaultyOneIsNot) {
  std::ostringstream out, err;
  EXPECT_EQ(LintCpuScripts({std::string(HOOPDUEL_ASSET_DIR) + "/cpu/AI.txt"}, "AI", out, err), 0) << out.str();
  EXPECT_EQ(LintCpuScripts({"/no/such/script.txt"}, "AI", out, err), 1);
  EXPECT_NE(out.str().find("/no/such/script.txt:0: cannot read the file"), std::string::npos);
  EXPECT_EQ(LintCpuScripts({}, "NoLevel", out, err), 2);
}

TEST(LintCpu, ChecksAScriptAgainstTheLevelItIsGiven) {
  const std::string dir = std::string(HOOPDUEL_ASSET_DIR) + "/cpu/";
  // The same script can pass for one level and fail for another: CPU_09 is accepted as CPU_09 and
  // refused as CPU_08.
  const struct {
    const char* script;
    const char* level;
    int status;
    const char* fault;  // the start of the first line printed
  } table[] = {{"AI_05", "AI_05", 0, ""},
               {"CPU_09", "CPU_09", 0, ""},
               {"AI_01", "AI", 1, "AI_01.txt:"},
               {"AI", "AI_06", 1, "AI.txt:"},
               {"CPU_09", "CPU_08", 1, "CPU_09.txt:"}};
  for (const auto& row : table) {
    std::ostringstream out, err;
    EXPECT_EQ(LintCpuScripts({dir + row.script + ".txt"}, row.level, out, err), row.status)
        << row.script << " as " << row.level << "\n" << out.str();
    // Both sides are yes or no: the output starts with the faulty file's path exactly when the
    // status is not 0. For accepted rows the fault is empty, so the output must not even start
    // with the scripts' folder.
    EXPECT_EQ(out.str().rfind(dir + row.fault, 0) == 0, row.status != 0) << out.str();
  }
}

}  // namespace
}  // namespace hoopduel::app
