#include "app/config/game_config.hpp"

#include <fstream>
#include <sstream>

namespace hoopduel::app {
namespace {

template <class T>
T LoadFile(const std::filesystem::path& dir, const char* name) {
  const std::filesystem::path path = dir / name;
  std::ifstream in(path);
  if (!in) throw ConfigError(path.string() + ": file not found");
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto record = engine::json::Read<T>(text.str(), &error);
  if (!record) throw ConfigError(path.string() + ": " + error);
  return *record;
}

void Require(bool ok, const std::filesystem::path& file, const std::string& what) {
  if (!ok) throw ConfigError(file.string() + ": " + what);
}

}  // namespace

GameConfig LoadGameConfig(const std::filesystem::path& dir) {
  GameConfig config;
  config.court = LoadFile<CourtConfig>(dir, "court.json");
  config.match = LoadFile<MatchConfig>(dir, "match.json");
  config.actors = LoadFile<ActorsConfig>(dir, "actors.json");
  config.shell = LoadFile<ShellConfig>(dir, "shell.json");
  const auto match = dir / "match.json";
  Require(config.match.StatusForWatting.size() >= 2, match, "field 'StatusForWatting': needs two messages");
  Require(!config.match.TimeOut.empty(), match, "field 'TimeOut': needs at least one message");
  Require(config.match.AI_CPU.size() >= 9, match, "field 'AI_CPU': needs nine levels (indices 0 to 8)");
  Require(config.match.fixedDeltaTime > 0, match, "field 'fixedDeltaTime': must be positive");
  Require(config.court.CountSperateDistance > 0, dir / "court.json", "field 'CountSperateDistance': must be positive");
  return config;
}

}  // namespace hoopduel::app
