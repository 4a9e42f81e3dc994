/*
 * Sends a parsed command line to the tool it names and returns that tool's exit status. The order
 * of the tests matters: commands that can do without the data folder are served first, then the
 * folder must have been found, and whatever no test has claimed runs as a simulation.
 */
#include "app/tools/tool_commands.hpp"

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "app/data_folder.hpp"
#include "app/online/online_commands.hpp"
#ifndef __EMSCRIPTEN__
#include "app/online/match_referee.hpp"
#endif
#include "app/replay/replay_verify.hpp"
#include "app/tools/lint_cpu.hpp"
#include "app/tools/move_combinations.hpp"
#include "app/tools/simulate.hpp"
#include "cpu/move_combination_file.hpp"
#include "engine/core/log.hpp"

namespace hoopduel::app {
namespace {

// The report plays many matches per level and bot unless told otherwise.
constexpr int kReportMatches = 200;

int RunSimulate(const Options& options, const std::filesystem::path& data) {
  SimulateOptions simulate;
  simulate.assets = data;
  simulate.level = options.level;
  // Zero or less counts as not given: a plain run then plays 1 match, a report 200 per level and
  // bot.
  simulate.matches = options.matches > 0 ? options.matches : (options.report ? kReportMatches : 1);
  simulate.seed = options.seed;
  simulate.bot = options.bot;
  simulate.bot2 = options.bot2;
  // Left unset otherwise, so that the configured match length holds.
  if (options.matchSeconds > 0) simulate.matchSeconds = options.matchSeconds;
  simulate.jobs = options.jobs;
  simulate.trace = options.trace;
  simulate.report = options.report;
  simulate.json = options.json;
  // The running count is meant for a person watching: with the error stream sent to a file or pipe
  // it stays off.
  simulate.progress = ::isatty(STDERR_FILENO) != 0;
  return Simulate(simulate, std::cout, std::cerr);
}

}  // namespace

int RunToolCommand(const Options& options) {
  // As in the game: warnings and errors only, unless asked for everything.
  engine::log::SetLevel(options.verbose ? engine::log::Level::Info : engine::log::Level::Warning);
  if (options.command == "lint-cpu") return LintCpuScripts(options.scripts, options.level, std::cout, std::cerr);
  const DataFolderSearch data = FindDataFolder(options.configDir);
  MoveCombinationWriter moves;
  // A named target file needs no data folder, so this form works even where none is found.
  if (options.command == "write-move-combinations" && !options.movesFile.empty())
    return moves.Write(options.movesFile, std::cout, std::cerr);
  // Everything below dereferences data.found, so this return has to stay ahead of it.
  if (!data.found) {
    std::cerr << "hoopduel: " << DescribeMissingData(data) << "\n";
    return 2;
  }
#ifndef __EMSCRIPTEN__
  // Tested before the plain replay check, which takes the same command and would otherwise receive
  // online match files too.
  if (options.command == "verify-replay" && IsOnlineMatchFile(options.verifyReplay))
    return VerifyOnlineMatch(options.verifyReplay, *data.found, std::cout, std::cerr);
#endif
  if (options.command == "verify-replay") return VerifyReplay(options.verifyReplay, *data.found, std::cout, std::cerr);
#ifndef __EMSCRIPTEN__
  if (options.command == "serve") return RunServer(options.network, *data.found, std::cout, std::cerr);
  if (options.command == "connect") return RunClient(options, *data.found, std::cout, std::cerr);
#endif
  // By default the list goes beside the behaviour scripts of the data folder the program found.
  if (options.command == "write-move-combinations")
    return moves.Write(*data.found / MoveCombinationFile::kDefaultFile, std::cout, std::cerr);
  return RunSimulate(options, *data.found);
}

}  // namespace hoopduel::app
