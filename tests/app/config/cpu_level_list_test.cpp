// The shipped level list: every CPU level once, the base level first and the tournament final last.
#include <gtest/gtest.h>

#include <set>

#include "app/config/game_config.hpp"
#include "cpu/cpu_level_types.hpp"

namespace hoopduel::app {
namespace {

TEST(CpuLevelList, HoldsEveryLevelOnceWithTheFinalLast) {
  const GameConfig config = LoadGameConfig(std::filesystem::path(HOOPDUEL_ASSET_DIR) / "config");
  const std::vector<std::string>& list = config.match.AI_CPU;
  ASSERT_EQ(list.size(), CpuLevelTypes().size());
  std::set<std::string> listed(list.begin(), list.end());
  for (const CpuLevelType& type : CpuLevelTypes()) EXPECT_TRUE(listed.contains(std::string(type.name))) << type.name;
  EXPECT_EQ(list.front(), "AI");
  EXPECT_EQ(list.back(), "CPU_09");
  // The final's flatter throws go by its object's name; no other level may have them.
  for (const std::string& level : list)
    EXPECT_EQ(config.cpuLevels.at(level).objectName.starts_with("CPU Final"), level == list.back()) << level;
}

}  // namespace
}  // namespace hoopduel::app
