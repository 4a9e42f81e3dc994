// Fuzzes opening a profile whose file holds any bytes at all, beside good copies of a known profile: the open
// must never crash, and whenever it finds the file damaged and sets it aside, what it opens must be the newest
// good copy, coins and all.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/store/sqlite_store.hpp"

namespace {
namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = fs::temp_directory_path() / ("hoopduel-profile-fuzz-" + std::to_string(::getpid()));
  return folder;
}

// The known profile's good copies, made once and copied beside every input.
const fs::path& Template() {
  static const fs::path made = [] {
    const fs::path dir = Folder() / "template";
    fs::remove_all(dir);
    auto store = engine::SqliteStore::Open(dir / "profile.db");
    store->SetInt("Key_Coins", 2600);
    store->SetString("Key_Shop_Head", R"({"ListItems":[{"id":0,"isBuy":false,"isUse":true,"isFree":true}]})");
    return dir;
  }();
  return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::log::SetLevel(engine::log::Level::Off);
  const fs::path& source = Template();
  const fs::path run = Folder() / "run";
  fs::remove_all(run);
  fs::create_directories(run);
  for (int age = 1; age <= engine::kGoodCopies; ++age) {
    const std::string name = "profile.db.good-" + std::to_string(age);
    if (fs::exists(source / name)) fs::copy_file(source / name, run / name);
  }
  std::ofstream(run / "profile.db", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                            static_cast<std::streamsize>(size));
  engine::StoreOpenFailure failure;
  auto store = engine::SqliteStore::Open(run / "profile.db", &failure);
  if (!store && failure.reason != engine::StoreOpenFailure::Reason::Unusable) __builtin_trap();
  if (store && !store->SetAside().empty() && store->GetInt("Key_Coins") != 2600) __builtin_trap();
  return 0;
}
