/*
 * Makes sure the start-up check accepts the shipped rig and art, and names the animation or
 * picture that is gone when one is taken away.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/config/asset_check.hpp"
#include "app/config/game_config.hpp"
#include "engine/skeleton/skeleton_json.hpp"

namespace hoopduel::app {
namespace {
namespace fs = std::filesystem;

const fs::path kAssets = HOOPDUEL_ASSET_DIR;
const fs::path kRig = kAssets / "skeleton" / "character.json";

// An empty result means the check passed. Only ConfigError is turned into text; any other
// exception fails the test.
std::string Complaint(const engine::SkeletonData& rig, const fs::path& art) {
  try {
    CheckRigAssets(rig, kRig, art);
  } catch (const ConfigError& e) {
    return e.what();
  }
  return "";
}

TEST(AssetCheckTest, AMissingAnimationOrPictureIsFoundAtStart) {
  const auto load = engine::SkeletonJson::ReadFile(kRig);
  ASSERT_TRUE(load);
  EXPECT_EQ(Complaint(*load.data, kAssets / "art"), "");

  // Works on a copy, because the picture case below needs the rig whole.
  engine::SkeletonData withoutStun = *load.data;
  std::erase_if(withoutStun.animations, [](const engine::Animation& a) { return a.name == "stun"; });
  EXPECT_NE(Complaint(withoutStun, kAssets / "art").find("character.json: animations: no animation 'stun'"),
            std::string::npos);

  // The process id keeps parallel runs apart, and the removal clears anything left by an earlier
  // run.
  const fs::path art = fs::temp_directory_path() / ("hoopduel-art-" + std::to_string(::getpid()));
  fs::remove_all(art);
  fs::copy(kAssets / "art", art);
  fs::remove(art / "arm_upper.svg");
  EXPECT_NE(Complaint(*load.data, art).find("arm_upper.svg is missing"), std::string::npos);
  fs::remove_all(art);
}

}  // namespace
}  // namespace hoopduel::app
