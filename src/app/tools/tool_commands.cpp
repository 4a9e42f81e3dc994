#include "app/tools/tool_commands.hpp"

#include <iostream>

#include "app/data_folder.hpp"
#include "app/tools/lint_cpu.hpp"
#include "app/tools/simulate.hpp"

namespace hoopduel::app {

int RunToolCommand(const Options& options) {
  if (options.command == "lint-cpu") return LintCpuScripts(options.scripts, options.level, std::cout, std::cerr);
  const DataFolderSearch data = FindDataFolder(options.configDir);
  if (!data.found) {
    std::cerr << "hoopduel: " << DescribeMissingData(data) << "\n";
    return 2;
  }
  SimulateOptions simulate;
  simulate.assets = *data.found;
  simulate.level = options.level;
  simulate.matches = options.matches;
  simulate.seed = options.seed;
  simulate.bot = options.bot;
  simulate.matchSeconds = options.matchSeconds;
  return Simulate(simulate, std::cout, std::cerr);
}

}  // namespace hoopduel::app
