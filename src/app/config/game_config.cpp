#include "app/config/game_config.hpp"

#include "app/config/config_ranges.hpp"
#include "engine/core/text_file.hpp"

namespace hoopduel::app {
namespace {

// Reads one file into its record and holds every value to its range; the first fault ends the start.
template <class T>
T LoadFile(const std::filesystem::path& dir, const char* name) {
  const std::filesystem::path path = dir / name;
  std::string error;
  const std::optional<std::string> text = engine::ReadTextFile(path, error);
  if (!text) throw ConfigError(path.string() + ": " + (error == "cannot be opened" ? "file not found" : error));
  const std::optional<engine::json::Json> json = engine::json::Parse(*text, error);
  if (!json) throw ConfigError(path.string() + ": " + error);
  T record{};
  if (auto problem = engine::json::FromJson(*json, record)) throw ConfigError(path.string() + ": " + *problem);
  if (auto problem = CheckRanges(name, *json)) throw ConfigError(path.string() + ": " + *problem);
  return record;
}

}  // namespace

GameConfig LoadGameConfig(const std::filesystem::path& dir) {
  GameConfig config;
  config.court = LoadFile<CourtConfig>(dir, "court.json");
  config.match = LoadFile<MatchConfig>(dir, "match.json");
  config.actors = LoadFile<ActorsConfig>(dir, "actors.json");
  config.shell = LoadFile<ShellConfig>(dir, "shell.json");
  config.catalogue = LoadFile<CatalogueFile>(dir, "catalogue.json");
  // Stored ids are list positions, and the shop finds its buttons by id: both must agree.
  if (const std::optional<std::string> fault = config.catalogue.ToDataGame().FindIdMismatch())
    throw ConfigError((dir / "catalogue.json").string() + ": " + *fault);
  return config;
}

}  // namespace hoopduel::app
