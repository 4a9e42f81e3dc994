// `hoopduel lint-cpu FILE… [--level NAME]`: reads behaviour scripts with the game's own reader against a CPU
// level's registration table and prints every fault, and every key the CPU can meet without a line, as
// "file:line: message".
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace hoopduel::app {

// 0 when every script is clean, 1 when any has a fault, 2 when the level is unknown.
int LintCpuScripts(const std::vector<std::string>& files, const std::string& level, std::ostream& out,
                   std::ostream& err);

}  // namespace hoopduel::app
