// A profile the game cannot write, or cannot read: never swapped silently for a fresh one. One that reads is
// handed over as it is; one that does not is named in the reason and left as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "engine/core/log.hpp"
#include "engine/store/sqlite_store.hpp"
#include "engine/store/store_test_support.hpp"

namespace engine {
namespace {
namespace fs = std::filesystem;
using Reason = StoreOpenFailure::Reason;

// Gives one line per entry at any depth, the relative path and the size, so a file of four bytes
// named "p" becomes "p 4". Folders, pipes and dangling links count as 0. Comparing two listings
// shows files added, removed or resized, but not bytes changed in place. The set makes the order
// of the directory walk irrelevant.
std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // With an error code, an entry that cannot be examined is listed with what could be found
    // instead of throwing and ending the test.
    std::error_code ec;
    names.insert(entry.path().lexically_relative(folder).string() + " " +
                 std::to_string(entry.is_regular_file(ec) ? fs::file_size(entry.path(), ec) : 0));
  }
  return names;
}

// The store is closed when this returns, so callers change permissions on a profile nobody holds.
// A failed ASSERT leaves only this helper, not the test that called it.
void WriteTheProfile(const fs::path& db) {
  auto store = SqliteStore::Open(db);
  ASSERT_TRUE(store);
  store->SetInt("Key_Coins", 2600);
  store->SetInt("Head", 3);
}

TEST(StoreAccessTest, AProfileThatCannotBeWrittenIsReadAsItIs) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> lock;
    const char* reason;
  };
  // The first case keeps the execute bit, since without it nothing inside the folder could be
  // reached and the profile could not be read at all.
  const Case cases[] = {
      {"a read-only folder", [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec); },
       "cannot write in the profile folder"},
      {"a read-only file", [](const fs::path& f) { fs::permissions(f / "profile.db", fs::perms::owner_read); },
       "cannot write the profile"},
  };
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path inner = folder.path / "p";
    WriteTheProfile(inner / "profile.db");
    c.lock(inner);
    // Taken after the lock is applied and before the open, so any difference later comes from the
    // open itself.
    const auto before = Listing(inner);
    log::Capture capture;
    StoreOpenFailure failure;
    EXPECT_FALSE(SqliteStore::Open(inner / "profile.db", &failure));
    EXPECT_EQ(failure.reason, Reason::ReadOnly);
    EXPECT_NE(failure.message.find(c.reason), std::string::npos) << failure.message;
    EXPECT_NE(failure.message.find(inner.string()), std::string::npos);
    // Fatal on purpose, because the next line dereferences it.
    ASSERT_TRUE(failure.readOnly);
    EXPECT_EQ(*failure.readOnly, (KeyValueStore::Entries{{"Head", 3}, {"Key_Coins", 2600}}));
    EXPECT_EQ(Listing(inner), before);
    // Entries cannot be deleted from a folder without write permission, so it is given back before
    // the temporary folder goes.
    fs::permissions(inner, fs::perms::owner_all);
  }
}

TEST(StoreAccessTest, AProfileThatCannotBeReadIsNamedAndLeftAsItIs) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& db)> make;
    const char* reason;
    bool asRoot;  // whether the case holds for root, whom permissions do not stop
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& db) { fs::create_directories(db); }, "is not a file but a folder", true},
      {"a link to nothing", [](const fs::path& db) { fs::create_symlink(db.parent_path() / "gone", db); },
       "is not a file but a link to nothing", true},
      {"a pipe", [](const fs::path& db) { ::mkfifo(db.c_str(), 0644); }, "is not a file but a pipe", true},
      {"a device", [](const fs::path& db) { fs::create_symlink("/dev/zero", db); }, "is not a file but a device",
       true},
      {"a file in place of the folder",
       [](const fs::path& db) { fs::remove(db.parent_path()); std::ofstream(db.parent_path()) << "mine"; },
       "is not a folder", true},
      {"a folder in place of the lock", [](const fs::path& db) { fs::create_directories(db.string() + ".lock"); },
       "the profile lock", true},
      {"a file no one may read",
       [](const fs::path& db) { WriteTheProfile(db); fs::permissions(db, fs::perms::none); },
       "Permission denied", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.asRoot && ::geteuid() == 0) continue;
    TempFolder folder;
    const fs::path db = folder.path / "p" / "profile.db";
    // The parent has to exist, and be empty, before the case is made: one case removes it with
    // fs::remove, which fails on a folder with something in it.
    fs::create_directories(db.parent_path());
    c.make(db);
    // Lists the outer folder because one case turns "p" itself into a file, which cannot be
    // walked. It would also show a "gone" file created by opening through the dangling link.
    const auto before = Listing(folder.path);
    log::Capture capture;
    StoreOpenFailure failure;
    EXPECT_FALSE(SqliteStore::Open(db, &failure));
    EXPECT_EQ(failure.reason, Reason::Unusable);
    EXPECT_NE(failure.message.find(c.reason), std::string::npos) << failure.message;
    EXPECT_TRUE(capture.Contains(failure.message));
    EXPECT_FALSE(failure.readOnly);
    EXPECT_EQ(Listing(folder.path), before);
  }
}

}  // namespace
}  // namespace engine
