// Reading a file the game was given: a pipe or folder is refused by name before anything waits on it, a
// device is read under the size ceiling, and a file the game may not read says so.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/text_file.hpp"

namespace engine {
namespace {
namespace fs = std::filesystem;

TEST(TextFileTest, WhatIsNoFileIsRefusedByName) {
  const fs::path folder = fs::temp_directory_path() / ("hoopduel-text-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  struct Case {
    const char* what;
    std::function<fs::path()> make;
    const char* error;
  };
  const Case cases[] = {
      {"a pipe", [&] { ::mkfifo((folder / "pipe").c_str(), 0644); return folder / "pipe"; }, "is a pipe, not a file"},
      {"a folder", [&] { return folder; }, "is a folder, not a file"},
      {"a device", [] { return fs::path("/dev/zero"); }, "larger than 4096 KiB"},
      {"a missing file", [&] { return folder / "none.json"; }, "cannot be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(ReadTextFile(c.make(), error));
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  const fs::path locked = folder / "locked.json";
  std::ofstream(locked) << "{}";
  fs::permissions(locked, fs::perms::none);
  std::string error;
  if (::geteuid() != 0) {
    EXPECT_FALSE(ReadTextFile(locked, error));
    EXPECT_EQ(error, "permission denied");
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
