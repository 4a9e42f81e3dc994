// The behaviour scripts of the configured CPU levels: reading one (size-capped, under the data folder's cpu/)
// and checking all of them at start, so a broken one stops the start with "file:line: message".
#pragma once

#include <filesystem>
#include <string>

#include "app/config/game_config.hpp"

namespace hoopduel::app {

struct LevelScript {
  std::string name;  // "cpu/AI.txt", as fault messages show it
  std::string text;
  std::string error;  // why the file could not be read; empty when it was
};

LevelScript ReadLevelScript(const std::filesystem::path& assets, std::string_view level);

// Every level the configuration lists must be a known level whose script reads without a fault; throws
// ConfigError naming match.json's field or the script's file and line.
void CheckCpuScripts(const GameConfig& config, const std::filesystem::path& assets);

}  // namespace hoopduel::app
