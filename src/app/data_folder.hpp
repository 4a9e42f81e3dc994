// Where the game's data lives: the folder --config names, else the one installed beside the program
// (../share/hoopduel), else one under XDG_DATA_DIRS, else the build tree's link to the sources' assets.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hoopduel::app {

struct DataFolderSearch {
  std::optional<std::filesystem::path> found;
  std::vector<std::filesystem::path> looked;  // every place tried, in order, for the error message
};

// `configOverride` (--config) is the only place tried when it is given. `executable` is the running program's
// path; `xdgDataDirs` the variable's value (empty or null: the freedesktop default /usr/local/share:/usr/share).
DataFolderSearch FindDataFolder(const std::string& configOverride, const std::filesystem::path& executable,
                                const char* xdgDataDirs);
// The same for this process: /proc/self/exe and the environment.
DataFolderSearch FindDataFolder(const std::string& configOverride);

// "no game data found; looked in: A, B, C" for the error line.
std::string DescribeMissingData(const DataFolderSearch& search);

}  // namespace hoopduel::app
