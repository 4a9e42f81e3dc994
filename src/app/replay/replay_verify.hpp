// Checking a replay: the recorded run played again headless, its state after every step compared with the
// state the recording wrote down, so a change that makes the game play differently is caught at its first step.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace hoopduel::app {

// 0 when every step matches; 1 naming the first step that differs; 2 when the replay cannot be checked (it
// cannot be read, or another version, configuration or CPU scripts made it).
int VerifyReplay(const std::string& path, const std::filesystem::path& assets, std::ostream& out, std::ostream& err);

}  // namespace hoopduel::app
