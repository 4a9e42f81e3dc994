#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "app/application.hpp"
#include "app/options.hpp"
#include "app/scoped_variable.hpp"
#include "engine/sdl/sdl_picture_loader.hpp"

namespace hoopduel::app {
namespace {

ParseResult Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "hoopduel");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

struct HeadlessRun : ::testing::Test {
  // One folder per test and process: ctest runs tests side by side.
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("hoopduel_headless_" + std::to_string(::getpid()) + "_" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(folder); }
  void TearDown() override { std::filesystem::remove_all(folder); }
  int Run(std::vector<const char*> args) {
    const std::string profile = folder.string();
    args.insert(args.end(), {"--profile", profile.c_str()});
    auto parsed = Parse(args);
    if (!parsed.options) return parsed.exitCode;
    Application app(std::move(*parsed.options));
    return app.Run();
  }
};

TEST_F(HeadlessRun, TheScreenshotIsACanvasSizedPictureOfTheScene) {
  const std::string shot = (folder / "shot.png").string();
  ASSERT_EQ(Run({"--headless", "--frames", "20", "--screenshot", shot.c_str()}), 0);
  const auto pixels = engine::SdlPictureLoader().Load(shot);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 1280);
  EXPECT_EQ(pixels->height, 720);
  // Not blank: widgets, text and the world give many colours, not one background.
  const std::set<std::uint32_t> colours(pixels->rgba.begin(), pixels->rgba.end());
  EXPECT_GT(colours.size(), 50u);
}

TEST_F(HeadlessRun, RunsWithoutAScreenshotAndRefusesUnknownFlags) {
  EXPECT_EQ(Run({"--headless", "--frames", "5", "--mute", "--dev", "--verbose"}), 0);
  EXPECT_EQ(Run({"--headless", "--no-such-flag"}), 2);
  EXPECT_EQ(Run({"--headless", "--config", "/no/such/data"}), 2);
}

TEST_F(HeadlessRun, ATraceOrScreenshotThatCannotBeWrittenEndsTheRunWithStatusOne) {
  EXPECT_EQ(Run({"--headless", "--frames", "5", "--trace", "/dev/full"}), 1);
  EXPECT_EQ(Run({"--headless", "--frames", "5", "--trace", "/no/such/folder/trace.jsonl"}), 1);
  // A full disk fails only when the picture is flushed.
  EXPECT_EQ(Run({"--headless", "--frames", "2", "--screenshot", "/dev/full"}), 1);
  EXPECT_EQ(Run({"--headless", "--frames", "2", "--screenshot", "/no/such/folder/shot.png"}), 1);
}

// What opening the profile found is shown to the player as a status pop-up (the trace records each one).
TEST_F(HeadlessRun, WhatOpeningTheProfileFoundIsShownOnScreen) {
  struct Case {
    const char* what;
    bool replaces;  // whether `make` puts something else in the profile's place
    std::function<void(const std::filesystem::path& db)> make;
    const char* shown;
  };
  const Case cases[] = {
      {"a pipe in the profile's place", true, [](const auto& db) { ::mkfifo(db.c_str(), 0644); },
       "is not a file but a pipe; left as it is. This session will not be saved."},
      {"a damaged profile with a good copy", false,
       [](const auto& db) {
         std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
         file.write("not a database!!", 16);
       },
       "Restored the copy saved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path db = folder / "profile.db";
    const std::string trace = (folder / "trace.jsonl").string();
    ASSERT_EQ(Run({"--headless", "--frames", "2"}), 0);  // a profile, and its good copies
    if (c.replaces) std::filesystem::remove(db);
    c.make(db);
    ASSERT_EQ(Run({"--headless", "--frames", "2", "--trace", trace.c_str()}), 0);
    std::ifstream in(trace);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto status = text.find("\"event\":\"status\"");
    ASSERT_NE(status, std::string::npos);
    EXPECT_NE(text.find(c.shown, status), std::string::npos) << text.substr(status, 300);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
}

TEST_F(HeadlessRun, AReplayedTapReachesTheTestScenesWidgets) {
  // A tap on the rewarded-video button opens the simulated advert, which dims the whole screen.
  const std::string script = (folder / "tap.txt").string();
  std::ofstream(script) << "2 pointer down 200 264\n3 pointer up 200 264\n";
  const std::string plain = (folder / "plain.png").string(), tapped = (folder / "tapped.png").string();
  ASSERT_EQ(Run({"--headless", "--showcase", "--ads", "--frames", "6", "--screenshot", plain.c_str()}), 0);
  ASSERT_EQ(Run({"--headless", "--showcase", "--ads", "--frames", "6", "--input", script.c_str(), "--screenshot",
                 tapped.c_str()}),
            0);
  const auto before = engine::SdlPictureLoader().Load(plain);
  const auto after = engine::SdlPictureLoader().Load(tapped);
  ASSERT_TRUE(before && after);
  const auto brightness = [](const engine::Pixels& p) {  // of a spot on the "Hold me" button, outside the card
    const std::uint32_t c = p.At(70, 570);
    return (c >> 24) + ((c >> 16) & 0xff) + ((c >> 8) & 0xff);
  };
  EXPECT_LT(brightness(*after), brightness(*before) / 2);
}

// With no display SDL falls back on a driver that draws into memory (or, told to use one that is not there,
// starts no video at all): the game says so and stops rather than play on in a window nobody sees.
TEST_F(HeadlessRun, WithoutADisplayTheGameSaysSoAndSuggestsHeadless) {
  using hoopduel::testing::ScopedVariable;
  const ScopedVariable noX("DISPLAY", nullptr), noWayland("WAYLAND_DISPLAY", nullptr);
  for (const char* driver : {static_cast<const char*>(nullptr), "no-such-display"}) {
    SCOPED_TRACE(driver ? driver : "SDL's own choice");
    const ScopedVariable video("SDL_VIDEODRIVER", driver);
    ::testing::internal::CaptureStderr();
    const int status = Run({"--frames", "3"});
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("hoopduel: there is no display"), std::string::npos) << said;
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
  }
}

TEST_F(HeadlessRun, AScreenshotThatCannotBeWrittenFails) {
  EXPECT_NE(Run({"--headless", "--frames", "1", "--screenshot", "/no/such/folder/shot.png"}), 0);
}

}  // namespace
}  // namespace hoopduel::app
