// Fingerprints a replay relies on: of the game data a run was played with (its configuration and rig, and its
// CPU behaviour scripts), and of the game's state after each step.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/scene.hpp"

namespace hoopduel::app {

struct DataFingerprints {
  std::string config;   // config/ and skeleton/ under the data folder
  std::string scripts;  // cpu/
};

DataFingerprints FingerprintData(const std::filesystem::path& assets);

// The scene's fingerprint (clock, random generator, every object's place) with the game's own state line.
std::uint64_t GameStateFingerprint(const engine::Scene& scene);

}  // namespace hoopduel::app
