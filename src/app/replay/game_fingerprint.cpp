/*
 * Boils the game data folders, or a scene after a step, down to hash values that two runs can
 * compare; a data file counts by its path and its bytes, so a rename changes the result as an edit
 * does.
 */
#include "app/replay/game_fingerprint.hpp"

#include <algorithm>
#include <vector>

#include "app/trace_sampler.hpp"
#include "engine/core/fingerprint.hpp"
#include "engine/core/text_file.hpp"

namespace hoopduel::app {
namespace {

namespace fs = std::filesystem;

// Every file under each folder, by its path under `assets` in sorted order, with its bytes.
std::string FingerprintFolders(const fs::path& assets, std::initializer_list<const char*> folders) {
  std::vector<fs::path> files;
  for (const char* folder : folders) {
    // A folder that can't be opened sets `ec` and adds nothing.
    std::error_code ec;
    for (fs::recursive_directory_iterator it(assets / folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), assets, ec));
  }
  // Directory order is unspecified, so without the sort the same files could hash differently on
  // two machines.
  std::sort(files.begin(), files.end());
  engine::Fingerprint print;
  for (const fs::path& file : files) {
    print.AddText(file.generic_string());
    std::string error;
    const auto bytes = engine::ReadTextFile(assets / file, error);
    print.AddText(bytes ? *bytes : "unreadable: " + error);
  }
  return engine::HexWord(print.Value());
}

}  // namespace

DataFingerprints FingerprintData(const fs::path& assets) {
  return {FingerprintFolders(assets, {"config", "skeleton"}), FingerprintFolders(assets, {"cpu"})};
}

std::uint64_t GameStateFingerprint(const engine::Scene& scene, int era) {
  engine::Fingerprint print;
  print.Add(engine::SceneFingerprint(scene, era));
  print.AddText(GameStateLine(scene).dump());
  return print.Value();
}

}  // namespace hoopduel::app
