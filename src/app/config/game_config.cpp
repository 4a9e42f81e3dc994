/*
 * Builds a GameConfig from the JSON files of one directory and stops at the first fault with a
 * ConfigError that starts with the file's path. LoadFile serves the files that map straight onto a
 * record. cpu_levels.json is read by hand instead, because the tuning numbers it must hold depend
 * on each level's class; that step uses the level list from match.json, so the match record has to
 * be loaded before it.
 */
#include "app/config/game_config.hpp"

#include "app/config/config_ranges.hpp"
#include "cpu/ai.hpp"
#include "cpu/cpu_level_types.hpp"
#include "engine/core/text_file.hpp"

namespace hoopduel::app {
namespace {

engine::json::Json ReadJson(const std::filesystem::path& path) {
  std::string error;
  const std::optional<std::string> text = engine::ReadTextFile(path, error);
  if (!text) throw ConfigError(path.string() + ": " + (error == "cannot be opened" ? "file not found" : error));
  std::optional<engine::json::Json> json = engine::json::Parse(*text, error);
  if (!json) throw ConfigError(path.string() + ": " + error);
  return std::move(*json);
}

// Reads one file into its record and holds every value to its range; the first fault ends the start.
template <class T>
T LoadFile(const std::filesystem::path& dir, const char* name) {
  const std::filesystem::path path = dir / name;
  const engine::json::Json json = ReadJson(path);
  T record{};
  // Shape comes before ranges: CheckRanges lets a value of the wrong kind pass, counting on this
  // step to have refused it.
  if (auto problem = engine::json::FromJson(json, record)) throw ConfigError(path.string() + ": " + *problem);
  if (auto problem = engine::json::UnknownMember<T>(json)) throw ConfigError(path.string() + ": " + *problem);
  // The bare file name, not the path, is what the rules are keyed by.
  if (auto problem = CheckRanges(name, json)) throw ConfigError(path.string() + ": " + *problem);
  return record;
}

void Require(bool ok, const std::filesystem::path& file, const std::string& what) {
  if (!ok) throw ConfigError(file.string() + ": " + what);
}

// One number or a list of them; empty when it is neither.
std::vector<float> TuningValues(const engine::json::Json& value) {
  if (value.is_number()) return {value.get<float>()};
  std::vector<float> values;
  if (!value.is_array()) return values;
  for (const auto& item : value) {
    // One item that is no number voids the whole list, so [1, "a"] comes back empty and
    // ReadCpuLevel refuses it.
    if (!item.is_number()) return {};
    values.push_back(item.get<float>());
  }
  return values;
}

// Every number the level's class reads must be there, with as many values as it takes, and nothing else.
void CheckTuning(const CpuLevelSetup& setup, const CpuLevelType& type, const std::filesystem::path& file) {
  const std::string level(type.name);
  // A working copy: each number the level asks for is struck off, and what is left at the end is a
  // name it does not read.
  std::map<std::string, std::vector<float>> unread = setup.tuning;
  for (const AI::Tunable& tunable : type.Make()->Tunables()) {
    const auto found = unread.find(tunable.name);
    Require(found != unread.end(), file, level + ": missing field 'tuning." + tunable.name + "'");
    // The count must match exactly; a single number in the file counts as a list of one.
    Require(found->second.size() == tunable.values, file,
            level + ": field 'tuning." + tunable.name + "': needs " + std::to_string(tunable.values) + " numbers");
    unread.erase(found);
  }
  if (!unread.empty())
    throw ConfigError(file.string() + ": " + level + ": field 'tuning." + unread.begin()->first +
                      "': the level reads no such number");
}

CpuLevelSetup ReadCpuLevel(const engine::json::Json& entry, const CpuLevelType& type,
                           const std::filesystem::path& file) {
  const std::string level(type.name);
  CpuLevelSetup setup;
  Require(entry.contains("objectName") && entry["objectName"].is_string(), file,
          level + ": missing field 'objectName'");
  setup.objectName = entry["objectName"].get<std::string>();
  Require(entry.contains("character"), file, level + ": missing field 'character'");
  if (auto error = engine::json::FromJson(entry["character"], setup.character))
    throw ConfigError(file.string() + ": " + level + ": field 'character': " + *error);
  Require(entry.contains("tuning") && entry["tuning"].is_object(), file, level + ": missing field 'tuning'");
  for (const auto& [name, value] : entry["tuning"].items()) {
    setup.tuning[name] = TuningValues(value);
    // Also refuses an empty list, which looks the same as a value of the wrong kind by now.
    Require(!setup.tuning[name].empty(), file, level + ": field 'tuning." + name + "': expected numbers");
  }
  // Runs once all tuning entries are in, since it looks for both lacking and surplus names.
  CheckTuning(setup, type, file);
  return setup;
}

// The setup of every level the level list names, from cpu_levels.json.
std::map<std::string, CpuLevelSetup> LoadCpuLevels(const std::filesystem::path& dir, const MatchConfig& match) {
  const std::filesystem::path file = dir / "cpu_levels.json";
  const engine::json::Json all = ReadJson(file);
  Require(all.is_object(), file, "expected an object of levels by name");
  // The table has no rules for this file, so only the general number limit applies, to unlisted
  // levels as well.
  if (auto problem = CheckRanges("cpu_levels.json", all)) throw ConfigError(file.string() + ": " + *problem);
  std::map<std::string, CpuLevelSetup> levels;
  for (const std::string& listed : match.AI_CPU) {
    // A name that is no level is the level list's fault, told at start; the base level plays in its place.
    const CpuLevelType* type = FindCpuLevelType(listed);
    // The result is used without a test, so "AI" must remain a known level name.
    if (!type) type = FindCpuLevelType("AI");
    const std::string level(type->name);
    // Several list entries may lead to the same level, by repetition or by the fallback; one setup
    // serves them all.
    if (levels.contains(level)) continue;
    Require(all.contains(level), file, "missing field '" + level + "' (match.json's AI_CPU lists it)");
    levels.emplace(level, ReadCpuLevel(all[level], *type, file));
  }
  return levels;
}

}  // namespace

GameConfig LoadGameConfig(const std::filesystem::path& dir) {
  GameConfig config;
  config.court = LoadFile<CourtConfig>(dir, "court.json");
  config.match = LoadFile<MatchConfig>(dir, "match.json");
  config.actors = LoadFile<ActorsConfig>(dir, "actors.json");
  config.shell = LoadFile<ShellConfig>(dir, "shell.json");
  config.missions = LoadFile<MissionsConfig>(dir, "missions.json");
  // Only a capital X counts, anywhere in the title. The message spells the field "Tittle" because
  // that is its name in the file.
  for (std::size_t k = 0; k < config.missions.missions.size(); ++k)
    Require(config.missions.missions[k].Title.find('X') != std::string::npos, dir / "missions.json",
            "field 'missions[" + std::to_string(k) + "].Tittle': needs an X where the target goes");
  config.spin = LoadFile<SpinConfig>(dir, "spin.json");
  config.catalogue = LoadFile<CatalogueFile>(dir, "catalogue.json");
  // Stored ids are list positions, and the shop finds its buttons by id: both must agree.
  if (const std::optional<std::string> fault = config.catalogue.ToCatalogue().FindIdMismatch())
    throw ConfigError((dir / "catalogue.json").string() + ": " + *fault);
  config.cpuLevels = LoadCpuLevels(dir, config.match);
  return config;
}

}  // namespace hoopduel::app
