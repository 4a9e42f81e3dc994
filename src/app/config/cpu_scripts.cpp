/*
 * Reads the behaviour scripts of CPU levels and checks those the match configuration lists.
 * CheckCpuScripts resolves each name to its level type, loads the script through ReadLevelScript,
 * and has a temporary AI of that type lint it. The first fault is thrown as a ConfigError.
 */
#include "app/config/cpu_scripts.hpp"

#include <set>

#include "cpu/ai.hpp"
#include "cpu/cpu_level_types.hpp"
#include "engine/core/log.hpp"
#include "engine/core/text_file.hpp"

namespace hoopduel::app {

LevelScript ReadLevelScript(const std::filesystem::path& assets, std::string_view level) {
  LevelScript script{"cpu/" + std::string(level) + ".txt", {}, {}};
  if (auto text = engine::ReadTextFile(assets / script.name, script.error)) script.text = std::move(*text);
  return script;
}

void CheckCpuScripts(const GameConfig& config, const std::filesystem::path& assets) {
  // The quote stays open on purpose: the index and closing quote follow, giving "field
  // 'AI_CPU[2]'".
  const std::string levelList = (assets / "config" / "match.json").string() + ": field 'AI_CPU";
  std::set<std::string_view> checked;
  for (std::size_t i = 0; i < config.match.AI_CPU.size(); ++i) {
    const std::string& name = config.match.AI_CPU[i];
    const CpuLevelType* type = FindCpuLevelType(name);
    if (!type) throw ConfigError(fmt::format("{}[{}]': \"{}\" is no CPU level", levelList, i, name));
    // Keyed by the type's own name, so a level listed several times is linted once.
    if (!checked.insert(type->name).second) continue;
    const LevelScript script = ReadLevelScript(assets, type->name);
    const std::string file = (assets / script.name).string();
    if (!script.error.empty()) throw ConfigError(file + ": " + script.error);
    std::unique_ptr<AI> cpu = type->Make();
    cpu->textCPU = script.text;
    cpu->scriptName = file;
    // The reader's own log lines would repeat the fault; the error below says it once.
    const engine::log::Level previous = engine::log::GetLevel();
    engine::log::SetLevel(engine::log::Level::Off);
    const std::vector<ScriptFault> faults = cpu->LintScript();
    // Restored before any throw below, so the error's handler can log again.
    engine::log::SetLevel(previous);
    if (!faults.empty())
      throw ConfigError(fmt::format("{}:{}: {}", file, faults.front().line, faults.front().message));
  }
}

}  // namespace hoopduel::app
