#include "app/tools/lint_cpu.hpp"

#include <optional>

#include "cpu/ai.hpp"
#include "cpu/cpu_level_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text_file.hpp"

namespace hoopduel::app {
namespace {

// The script's faults, or a single one when the file cannot be read.
std::vector<ScriptFault> LintFile(const std::string& file, const CpuLevelType& level) {
  // The same ceiling as the game's: what the game would refuse to read is no script.
  std::string error;
  std::optional<std::string> text = engine::ReadTextFile(file, error);
  if (!text) return {{0, "cannot read the file: " + error}};
  std::unique_ptr<AI> cpu = level.Make();
  cpu->textCPU = std::move(*text);
  cpu->scriptName = file;
  return cpu->LintScript();
}

}  // namespace

int LintCpuScripts(const std::vector<std::string>& files, const std::string& level, std::ostream& out,
                   std::ostream& err) {
  const CpuLevelType* type = FindCpuLevelType(level);
  if (!type) {
    err << "hoopduel lint-cpu: no CPU level is called \"" << level << "\"; known levels:";
    for (const CpuLevelType& known : CpuLevelTypes()) err << " " << known.name;
    err << "\n";
    return 2;
  }
  // The reader's own diagnostics are for the running game; here the faults are the output.
  const engine::log::Level previous = engine::log::GetLevel();
  engine::log::SetLevel(engine::log::Level::Off);
  bool faulty = false;
  for (const std::string& file : files) {
    for (const ScriptFault& fault : LintFile(file, *type)) {
      out << file << ":" << fault.line << ": " << fault.message << "\n";
      faulty = true;
    }
  }
  engine::log::SetLevel(previous);
  return faulty ? 1 : 0;
}

}  // namespace hoopduel::app
