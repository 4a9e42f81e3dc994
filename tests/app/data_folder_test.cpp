/*
 * Tests where the program looks for its game data and in which order, using folders made under a
 * temporary root. Each test fills some candidates, calls FindDataFolder and compares the folder
 * found or the list of places looked at.
 */
#include "app/data_folder.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace hoopduel::app {
namespace {
namespace fs = std::filesystem;

// A fake file system: a prefix with bin/, an XDG folder and a build folder, each with or without game data.
struct DataFolderTest : ::testing::Test {
  fs::path root = fs::temp_directory_path() / ("hoopduel_data_" + std::to_string(::getpid()));
  fs::path program = root / "prefix/bin/hoopduel";
  fs::path installed = root / "prefix/share/hoopduel";
  fs::path xdg = root / "xdg/hoopduel";
  fs::path build = root / "prefix/bin/assets";
  // Three entries for three situations: a folder that does not exist, a relative path that must be
  // skipped, and a real one. The search adds "hoopduel" to each, which is why xdg ends in that
  // name.
  std::string xdgDirs = (root / "nowhere").string() + ":relative/ignored:" + (root / "xdg").string();

  void SetUp() override { fs::create_directories(program.parent_path()); }
  void TearDown() override { fs::remove_all(root); }
  // An empty config folder is enough to make a candidate count as game data.
  static void Fill(const fs::path& folder) { fs::create_directories(folder / "config"); }
};

TEST_F(DataFolderTest, TriesBesideTheProgramThenXdgThenTheBuildFolder) {
  struct Case {
    std::vector<fs::path> filled;
    fs::path expected;
  };
  // Each case leaves out the winner of the one before, so the next place in the order has to be
  // chosen.
  const std::vector<Case> cases = {
      {{installed, xdg, build}, installed},
      {{xdg, build}, xdg},
      {{build}, build},
  };
  for (const Case& c : cases) {
    for (const fs::path& folder : c.filled) Fill(folder);
    const DataFolderSearch search = FindDataFolder("", program, xdgDirs.c_str());
    ASSERT_TRUE(search.found);
    EXPECT_EQ(*search.found, c.expected);
    // Emptied again, or the folder that won here would also win the next case.
    for (const fs::path& folder : c.filled) fs::remove_all(folder);
  }
}

TEST_F(DataFolderTest, NothingFoundNamesEveryPlaceLooked) {
  fs::create_directories(installed);  // a folder without config/ is not game data
  const DataFolderSearch search = FindDataFolder("", program, xdgDirs.c_str());
  EXPECT_FALSE(search.found);
  const std::vector<fs::path> expected = {installed, root / "nowhere/hoopduel", xdg, build};
  EXPECT_EQ(search.looked, expected) << "relative XDG entries are skipped";
  const std::string message = DescribeMissingData(search);
  for (const fs::path& folder : expected) EXPECT_NE(message.find(folder.string()), std::string::npos) << folder;
}

TEST_F(DataFolderTest, ConfigFlagIsTheOnlyPlaceTriedAndXdgHasADefault) {
  Fill(installed);
  // The installed folder holds data, yet nothing is found, because a named folder rules out every
  // other place.
  const DataFolderSearch named = FindDataFolder((root / "mine").string(), program, xdgDirs.c_str());
  EXPECT_FALSE(named.found);
  EXPECT_EQ(named.looked, std::vector<fs::path>{root / "mine"});

  fs::remove_all(installed);
  const DataFolderSearch defaults = FindDataFolder("", program, nullptr);
  // Stops the test here if the list is too short for the indexing below.
  ASSERT_GE(defaults.looked.size(), 3u);
  EXPECT_EQ(defaults.looked[1], "/usr/local/share/hoopduel");
  EXPECT_EQ(defaults.looked[2], "/usr/share/hoopduel");
}

}  // namespace
}  // namespace hoopduel::app
