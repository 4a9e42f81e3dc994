// Fuzzes the configuration loader on each of its files: the first byte picks the file, the rest is its text.
// A file must load, or be refused with a ConfigError; nothing else may happen.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "app/config/game_config.hpp"

namespace {
namespace fs = std::filesystem;

const char* const kFiles[] = {"court.json", "match.json", "actors.json", "shell.json"};

// A copy of the shipped configuration, made once; each input replaces one file of it.
const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path dir = fs::temp_directory_path() / ("hoopduel-config-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(fs::path(HOOPDUEL_ASSET_DIR) / "config", dir, fs::copy_options::recursive);
    return dir;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char* file = kFiles[data[0] % 4];
  const fs::path shipped = fs::path(HOOPDUEL_ASSET_DIR) / "config" / file;
  std::ofstream(Folder() / file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  try {
    hoopduel::app::LoadGameConfig(Folder());
  } catch (const hoopduel::app::ConfigError&) {
  }
  fs::copy_file(shipped, Folder() / file, fs::copy_options::overwrite_existing);
  return 0;
}
