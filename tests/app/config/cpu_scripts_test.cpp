/*
 * Breaks a copy of the shipped data and looks at how the CPU scripts are checked, first through
 * CheckCpuScripts directly and then through a whole Application run. The direct cases search the
 * error's text for the file and place at fault, and the run must return status 2 and print the
 * reason.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/application.hpp"
#include "app/config/cpu_scripts.hpp"
#include "engine/core/log.hpp"

namespace hoopduel::app {
namespace {
namespace fs = std::filesystem;

// The shipped data in a folder of its own, with one thing broken per case.
struct DataCopy {
  fs::path dir = fs::temp_directory_path() / ("hoopduel-scripts-" + std::to_string(::getpid()));
  DataCopy() {
    fs::remove_all(dir);
    fs::copy(HOOPDUEL_ASSET_DIR, dir, fs::copy_options::recursive);
  }
  ~DataCopy() { fs::remove_all(dir); }
  // Counts a last line without a newline as well.
  int LineCount(const fs::path& file) const {
    std::ifstream in(file);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
  }
};

std::string Complaint(const fs::path& assets, const GameConfig& config) {
  try {
    CheckCpuScripts(config, assets);
  } catch (const ConfigError& e) {
    return e.what();
  }
  return "";
}

TEST(CpuScriptsTest, EveryConfiguredLevelsScriptIsCheckedAtStart) {
  DataCopy data;
  GameConfig config = LoadGameConfig(data.dir / "config");
  EXPECT_EQ(Complaint(data.dir, config), "");
  // The level name is changed in a copy, so the script cases below still use a valid list.
  GameConfig unknownLevel = config;
  unknownLevel.match.AI_CPU[2] = "AI_99";
  EXPECT_NE(Complaint(data.dir, unknownLevel).find("match.json: field 'AI_CPU[2]': \"AI_99\" is no CPU level"),
            std::string::npos);

  const fs::path script = data.dir / "cpu" / "AI.txt";
  // The appended line follows the last one: after 40 lines it is number 41. This holds only while
  // the script ends with a newline.
  const int badLine = data.LineCount(script) + 1;
  std::ofstream(script, std::ios::app) << "this line has no equals sign\n";
  EXPECT_NE(Complaint(data.dir, config).find(script.string() + ":" + std::to_string(badLine) + ": "),
            std::string::npos)
      << Complaint(data.dir, config);

  fs::remove(script);
  // This link never reaches an end of file, so the check must stop at its size limit instead of
  // reading on.
  fs::create_symlink("/dev/zero", script);
  EXPECT_NE(Complaint(data.dir, config).find("AI.txt: larger than"), std::string::npos);

}

TEST(CpuScriptsTest, ABrokenScriptGivenWithConfigStopsTheProgramWithStatusTwo) {
  DataCopy data;
  std::ofstream(data.dir / "cpu" / "AI.txt", std::ios::app) << "7. 0000 = NoSuchAction\n";
  // The profile lies inside the copy, so it is deleted along with it.
  const std::string assets = data.dir.string(), profile = (data.dir / "profile").string();
  Options options;
  options.headless = true;
  options.frames = 1;
  options.configDir = assets;
  options.profileDir = profile;
  testing::internal::CaptureStderr();
  EXPECT_EQ(Application(options).Run(), 2);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("AI.txt:"), std::string::npos) << said;
  EXPECT_NE(said.find("NoSuchAction"), std::string::npos) << said;
}

}  // namespace
}  // namespace hoopduel::app
