#include "app/tools/tool_commands.hpp"

#include <iostream>

#include "app/tools/lint_cpu.hpp"
#include "app/tools/simulate.hpp"

namespace hoopduel::app {

int RunToolCommand(const Options& options) {
  if (options.command == "lint-cpu") return LintCpuScripts(options.scripts, options.level, std::cout, std::cerr);
  SimulateOptions simulate;
  simulate.assets = options.configDir.empty() ? HOOPDUEL_ASSET_DIR : options.configDir;
  simulate.level = options.level;
  simulate.matches = options.matches;
  simulate.seed = options.seed;
  simulate.bot = options.bot;
  simulate.matchSeconds = options.matchSeconds;
  return Simulate(simulate, std::cout, std::cerr);
}

}  // namespace hoopduel::app
