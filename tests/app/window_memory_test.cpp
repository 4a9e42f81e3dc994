// The window remembered in the profile: read back with sense, written when the program ends, and a window
// closed by the player ends the run cleanly.
#include "app/window_memory.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/application.hpp"
#include "app/scoped_variable.hpp"
#include "engine/store/sqlite_store.hpp"

namespace hoopduel::app {
namespace {
namespace fs = std::filesystem;

TEST(WindowMemoryTest, ARoundTripKeepsThePlaceAndNonsenseGivesTheDefaultWindow) {
  engine::MemoryStore store;
  // Width 0 is how a placement says that no usable size is stored.
  EXPECT_EQ(LoadWindowPlacement(store).width, 0) << "first run: the default window";
  SaveWindowPlacement(store, {40, 60, 1600, 900, true});
  const engine::WindowPlacement back = LoadWindowPlacement(store);
  EXPECT_EQ(std::tie(back.x, back.y, back.width, back.height, back.fullscreen),
            std::make_tuple(40, 60, 1600, 900, true));
  // A negative width, a zero height and a width far too large, each beside a value that is fine
  // alone: one bad side is enough to drop the size. The position and the fullscreen switch stay as
  // saved above.
  for (const auto& [width, height] : {std::pair{-5, 900}, std::pair{1600, 0}, std::pair{99999, 900}}) {
    store.SetInt("Window_Width", width);
    store.SetInt("Window_Height", height);
    EXPECT_EQ(LoadWindowPlacement(store).width, 0) << width << "x" << height;
    EXPECT_TRUE(LoadWindowPlacement(store).fullscreen) << "the switch stands on its own";
  }
}

struct WindowRun : ::testing::Test {
  // The process id alone is enough while this fixture has a single test; tests sharing it would
  // share the profile too.
  fs::path folder = fs::temp_directory_path() / ("hoopduel_window_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }
  // Unlike a headless run, this goes through the real window code. `words` owns the text that
  // `argv` points to.
  int Run(std::vector<std::string> extra) {
    std::vector<std::string> words = {"hoopduel", "--mute", "--profile", folder.string()};
    words.insert(words.end(), extra.begin(), extra.end());
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    auto parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!parsed.options) return parsed.exitCode;
    Application app(std::move(*parsed.options));
    return app.Run();
  }
  // Opens the database afresh each time, so it reads what a finished run left on disk; -1 means
  // the key is missing.
  int Stored(const char* key) { return engine::SqliteStore::Open(folder / "profile.db")->GetInt(key, -1); }
};

// SDL's dummy video driver, asked for by name, gives a real window object without a display.
TEST_F(WindowRun, TheWindowsSizeIsKeptAndClosingItEndsTheRunWithStatusZero) {
  // Set before the first run and held to the end of the test, so both runs get the same driver.
  const hoopduel::testing::ScopedVariable video("SDL_VIDEODRIVER", "dummy");
  ASSERT_EQ(Run({"--frames", "3"}), 0);
  EXPECT_EQ(Stored("Window_Width"), 1280);
  EXPECT_EQ(Stored("Window_Height"), 720);
  {
    auto store = engine::SqliteStore::Open(folder / "profile.db");
    // A size other than the 1280 x 720 of the first run, so finding it afterwards shows that it
    // was read and not replaced by the default. The block lets go of the store before the program
    // opens the same profile.
    SaveWindowPlacement(*store, {0, 0, 1000, 562, false});
  }
  const fs::path script = folder / "close.txt";
  std::ofstream(script) << "5 quit\n";
  // No frame count is passed this time: the run's end rests on the scripted quit.
  EXPECT_EQ(Run({"--input", script.string()}), 0) << "closing the window ends the run";
  EXPECT_EQ(Stored("Window_Width"), 1000) << "opened at the remembered size and kept it";
  EXPECT_EQ(Stored("Window_Height"), 562);
}

}  // namespace
}  // namespace hoopduel::app
