// TempFolder: a fresh folder for one test under the system's temporary folder, named after the process and the
// test (another checkout's tests may run at the same moment), and removed afterwards even when an assertion failed.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace hoopduel::testing {

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    // One folder, not a folder in another: a parameterised test's name ("Case/Param") has a slash in it.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '-');
    path = std::filesystem::temp_directory_path() / ("hoopduel-" + std::to_string(::getpid()) + "-" + test);
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace hoopduel::testing
