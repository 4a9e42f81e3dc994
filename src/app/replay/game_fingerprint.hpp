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

// The era of the objects the two-player mode added to the scene (the home screen's button, the versus screen's
// look steppers, the couch buttons...): a replay of an earlier format is fingerprinted without them.
inline constexpr int kTwoPlayerEra = 2;
// The era of the objects online play added (the ONLINE screen, the home screen's button). Nothing fingerprints
// them: both sides of an online match, and every replay, build and fingerprint the same scene without them.
inline constexpr int kOnlineEra = 3;

// The scene's fingerprint (clock, random generator, every object of `era` or earlier and its place) with the
// game's own state line.
std::uint64_t GameStateFingerprint(const engine::Scene& scene, int era = kTwoPlayerEra);

}  // namespace hoopduel::app
