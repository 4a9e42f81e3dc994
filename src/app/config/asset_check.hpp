// What the game data names beyond the configuration files: the rig's animation for every character state and
// the picture of every attachment. Checked once at start so a missing one stops the start, not a match later.
#pragma once

#include <filesystem>

#include "engine/skeleton/skeleton_data.hpp"

namespace hoopduel::app {

// Throws ConfigError naming the rig and what it lacks, or the picture file that is missing.
void CheckRigAssets(const engine::SkeletonData& rig, const std::filesystem::path& rigFile,
                    const std::filesystem::path& artDir);

}  // namespace hoopduel::app
