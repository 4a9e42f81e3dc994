/*
 * Checks a character rig against the game's states and the art folder, and throws ConfigError at
 * the first missing animation or picture, naming the rig file.
 */
#include "app/config/asset_check.hpp"

#include "actors/character_state.hpp"
#include "app/config/game_config.hpp"
#include "engine/skeleton/attachment.hpp"
#include "engine/skeleton/skin.hpp"

namespace hoopduel::app {

void CheckRigAssets(const engine::SkeletonData& rig, const std::filesystem::path& rigFile,
                    const std::filesystem::path& artDir) {
  // The loop counts through the enum's values, so a state placed after swing would go unchecked.
  for (int state = static_cast<int>(CharacterState::None); state <= static_cast<int>(CharacterState::swing); ++state) {
    const std::string_view name = AnimationName(static_cast<CharacterState>(state));
    if (!rig.FindAnimation(std::string(name)))
      throw ConfigError(rigFile.string() + ": animations: no animation '" + std::string(name) + "'");
  }
  for (const auto& skin : rig.skins) {
    for (const auto& [key, attachment] : skin->GetEntries()) {
      const auto* region = dynamic_cast<const engine::RegionAttachment*>(attachment.get());
      // Attachments that are not regions, or that name no path, are skipped.
      if (!region || region->path.empty()) continue;
      std::error_code ec;
      // With the error code a failed lookup returns false instead of throwing, so it too is
      // reported as missing.
      if (!std::filesystem::is_regular_file(artDir / region->path, ec))
        throw ConfigError(rigFile.string() + ": skin '" + skin->Name() + "': picture " +
                          (artDir / region->path).string() + " is missing");
    }
  }
}

}  // namespace hoopduel::app
