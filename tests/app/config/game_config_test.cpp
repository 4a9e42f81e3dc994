/*
 * Holds the configuration loader to its promises: the shipped files load, and a bad value, broken
 * text or oversized file is refused with a message that says where and why. Each failing case
 * damages a fresh ConfigCopy and searches the text returned by Error(). A last test compares the
 * documented table of ranges with the one the program produces.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/config/config_ranges.hpp"
#include "app/config/game_config.hpp"

namespace hoopduel::app {
namespace {
namespace fs = std::filesystem;
using engine::json::Json;

const fs::path kShipped = fs::path(HOOPDUEL_ASSET_DIR) / "config";

// A copy of the shipped configuration in a folder of its own, to break one thing at a time.
struct ConfigCopy {
  // The process id and the test's name keep tests that run at the same time in separate folders.
  // Because of that name, a ConfigCopy can only be made while a test is running.
  fs::path dir = fs::temp_directory_path() / ("hoopduel-config-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
  ConfigCopy() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(kShipped)) fs::copy(entry.path(), dir / entry.path().filename());
  }
  ~ConfigCopy() { fs::remove_all(dir); }
  Json Read(const std::string& file) const {
    std::ifstream in(dir / file);
    return Json::parse(in);
  }
  void Write(const std::string& file, const std::string& text) const { std::ofstream(dir / file) << text; }
  // Assigning through a JSON pointer creates a last member that does not exist yet. That is how
  // the misspelt fields get into a file: "/timeGamePlayy" adds a new member and leaves
  // timeGamePlay as it was.
  void Set(const std::string& file, const std::string& pointer, const Json& value) const {
    Json root = Read(file);
    root[Json::json_pointer(pointer)] = value;
    Write(file, root.dump());
  }
  // Returns an empty string when the configuration loads, so a case that expects a message fails
  // if its damage goes unnoticed.
  std::string Error() const {
    try {
      LoadGameConfig(dir);
    } catch (const ConfigError& e) {
      return e.what();
    }
    return "";
  }
};

TEST(GameConfigTest, TheShippedConfigurationKeepsEveryRange) {
  EXPECT_NO_THROW(LoadGameConfig(kShipped));
}

TEST(GameConfigTest, AValueOutsideItsRangeNamesFileAndField) {
  struct Case {
    const char* file;
    const char* pointer;
    Json value;
    const char* expected;  // the field as the error names it, and why
  };
  // The expected text is searched for as a part of the message, so many rows give only its
  // beginning. Pointers count from zero, as the messages do: /hoop/zones/2 is reported as
  // hoop.zones[2]. Writing "Basket_1" over the key of zone 3 is refused for what it removes, as no
  // zone is left with "Basket_2".
  const Case cases[] = {
      {"match.json", "/timeGamePlay", 0, "field 'timeGamePlay': 0 is outside 1 to 3600"},
      {"match.json", "/timeGamePlayy", 60, "unknown field 'timeGamePlayy'; did you mean 'timeGamePlay'?"},
      {"actors.json", "/player/sped", 3, "unknown field 'player.sped'; did you mean 'player.speed'?"},
      {"court.json", "/hoop/zones/2/colour", 1, "unknown field 'hoop.zones[2].colour'"},
      {"match.json", "/timeGamePlay", -5, "field 'timeGamePlay'"},
      {"match.json", "/fixedDeltaTime", 1e-9, "field 'fixedDeltaTime'"},
      {"match.json", "/AI_CPU", Json::array(), "field 'AI_CPU': has 0 items"},
      {"actors.json", "/ball/radius", 0, "field 'ball.radius'"},
      {"actors.json", "/ball/mass", -1, "field 'ball.mass'"},
      {"actors.json", "/ball/friction", 1e308, "field 'ball': field 'friction': number out of range"},
      {"actors.json", "/player/bodySize/x", 0, "field 'player.bodySize.x'"},
      {"actors.json", "/cpu/mass", 1e30, "field 'cpu.mass'"},
      {"court.json", "/camera/worldHeight", 0, "field 'camera.worldHeight'"},
      {"court.json", "/camera/worldHeight", -3, "field 'camera.worldHeight'"},
      {"court.json", "/floorWidth", 1e30, "field 'floorWidth'"},
      {"court.json", "/CountSperateDistance", 0, "field 'CountSperateDistance'"},
      {"court.json", "/hoop/zones", Json::array(), "field 'hoop.zones': has 0 items"},
      {"court.json", "/hoop/zones/2/key", "Basket_9", "field 'hoop.zones[2].key': \"Basket_9\" is not one of"},
      {"court.json", "/hoop/zones/3/key", "Basket_1", "field 'hoop.zones[].key': needs one item with \"Basket_2\""},
      {"court.json", "/slamDunk/zones/0/waypoints", Json::array(), "field 'slamDunk.zones[0].waypoints'"},
      {"court.json", "/slamDunk/zones/1/Per", 250, "field 'slamDunk.zones[1].Per'"},
      {"court.json", "/slamDunk/playerKeys/0", "11x1", "field 'slamDunk.playerKeys': \"11x1\" is not 4 digits"},
      {"court.json", "/slamDunk/cpuKeys", Json::array({"1011", "1011"}), "\"1011\" is given twice"},
      {"shell.json", "/loadingSpeed", 0, "field 'loadingSpeed'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + c.pointer);
    // Made anew for each case, so only one thing is wrong at a time. All cases of a test share one
    // folder name, so the copy must be destroyed before the next one is made, which the loop's
    // scope ensures.
    ConfigCopy copy;
    copy.Set(c.file, c.pointer, c.value);
    const std::string error = copy.Error();
    EXPECT_NE(error.find((copy.dir / c.file).string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST(GameConfigTest, BrokenTextIsRefusedWithTheReason) {
  struct Case {
    std::string text;
    const char* expected;
  };
  // A parser that calls itself for each bracket could run out of stack on 100000 of them, so the
  // depth limit has to act during parsing.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The repeated member has to be caught while the text is read, since a finished JSON object
  // holds one value per name and no longer shows the repeat.
  const Case cases[] = {
      {R"({"statusLifeTime": 1, "loadingSeconds": 2, "loadingSpeed": 1, "loadingSeconds": 3})",
       "member 'loadingSeconds' is given twice"},
      {deep, "nested deeper than"},
      {R"({"statusLifeTime": 1, "loadingSeconds": 2)", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ConfigCopy copy;
    copy.Write("shell.json", c.text);
    EXPECT_NE(copy.Error().find(c.expected), std::string::npos) << copy.Error();
  }
}

TEST(GameConfigTest, ANeverEndingFileIsRefusedBySize) {
  ConfigCopy copy;
  // The copied file has to go first, because a link cannot be created over an existing name.
  fs::remove(copy.dir / "court.json");
  fs::create_symlink("/dev/zero", copy.dir / "court.json");
  const std::string error = copy.Error();
  EXPECT_NE(error.find("court.json: larger than"), std::string::npos) << error;
}

// The documented table is the one the checker uses.
TEST(GameConfigTest, TheDocumentationListsEveryRange) {
  // The table must appear in the document exactly as DescribeConfigRanges() writes it. After
  // changing a range, put the table printed by the failing test into the document.
  std::ifstream doc(fs::path(HOOPDUEL_ASSET_DIR) / ".." / "docs" / "config-ranges.md");
  std::stringstream text;
  text << doc.rdbuf();
  EXPECT_NE(text.str().find(DescribeConfigRanges()), std::string::npos)
      << "docs/config-ranges.md should hold this table:\n" << DescribeConfigRanges();
}

}  // namespace
}  // namespace hoopduel::app
