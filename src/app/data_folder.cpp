#include "app/data_folder.hpp"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace hoopduel::app {
namespace fs = std::filesystem;
namespace {

// A data folder is one that holds the game's configuration; an empty or unrelated folder is passed over.
bool HoldsGameData(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder / "config", ec);
}

std::vector<fs::path> XdgDataFolders(const char* variable) {
  const std::string_view value = variable && *variable ? variable : "/usr/local/share:/usr/share";
  std::vector<fs::path> folders;
  for (std::size_t at = 0; at <= value.size();) {
    const std::size_t end = std::min(value.find(':', at), value.size());
    // Relative entries are invalid in XDG_DATA_DIRS and ignored, as the freedesktop rules say.
    if (const fs::path entry(value.substr(at, end - at)); entry.is_absolute()) folders.push_back(entry / "hoopduel");
    at = end + 1;
  }
  return folders;
}

}  // namespace

DataFolderSearch FindDataFolder(const std::string& configOverride, const fs::path& executable,
                                const char* xdgDataDirs) {
  std::vector<fs::path> candidates;
  if (!configOverride.empty()) {
    candidates.push_back(configOverride);
  } else {
    const fs::path programFolder = executable.parent_path();
    candidates.push_back((programFolder / ".." / "share" / "hoopduel").lexically_normal());
    for (fs::path& folder : XdgDataFolders(xdgDataDirs)) candidates.push_back(std::move(folder));
    // The build folder holds a link named "assets" to the sources' data, so a fresh build runs uninstalled.
    candidates.push_back(programFolder / "assets");
  }
  DataFolderSearch search;
  for (const fs::path& folder : candidates) {
    search.looked.push_back(folder);
    if (HoldsGameData(folder)) {
      search.found = folder;
      break;
    }
  }
  return search;
}

DataFolderSearch FindDataFolder(const std::string& configOverride) {
  std::error_code ec;
  const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  return FindDataFolder(configOverride, ec ? fs::current_path() / "hoopduel" : executable,
                        std::getenv("XDG_DATA_DIRS"));
}

std::string DescribeMissingData(const DataFolderSearch& search) {
  std::string text = "no game data found (a folder with config/ inside); looked in:";
  for (std::size_t i = 0; i < search.looked.size(); ++i) text += (i ? ", " : " ") + search.looked[i].string();
  return text;
}

}  // namespace hoopduel::app
