/*
 * Runs one set of checks on reading, writing, deleting, listing and keeping aside against three
 * key-value stores, so that the game can use them interchangeably. The remaining tests take the
 * SQLite store through what a file on disk adds: reopening, junk contents, locks held by others, a
 * failed rename and rows changed behind its back. Tests that reopen a profile close the first
 * store beforehand, by a scope, a reset or a temporary, because a profile still held is refused as
 * in use. The last test covers only the choice of profile folder.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/store/queued_store.hpp"
#include "engine/store/sqlite_store.hpp"
#include "engine/store/store_test_support.hpp"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Both stores must behave the same to the game.
enum class StoreKind { Memory, Sqlite, Queued };

// Each test gets a new folder and a new store of the kind given by the parameter. The folder is
// declared first because members are destroyed in reverse order: the store closes its file while
// the folder is still there.
class StoreContract : public testing::TestWithParam<StoreKind> {
 protected:
  TempFolder folder;
  std::unique_ptr<KeyValueStore> store;
  void SetUp() override {
    switch (GetParam()) {
      case StoreKind::Memory: store = std::make_unique<MemoryStore>(); break;
      case StoreKind::Sqlite: store = SqliteStore::Open(folder.path / "profile.db"); break;
      case StoreKind::Queued: store = std::make_unique<QueuedStore>(SqliteStore::Open(folder.path / "profile.db"));
    }
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the pointer
    // without checking it.
    ASSERT_TRUE(store);
  }
};

TEST_P(StoreContract, MissingKeysAndOtherTypesReadAsTheDefault) {
  EXPECT_FALSE(store->HasKey("Coin"));
  EXPECT_EQ(store->GetInt("Coin", 1000), 1000);
  store->SetString("Coin", "lots");
  EXPECT_TRUE(store->HasKey("Coin"));
  // Text under the key gives the caller's default, here 5, rather than 0 or an error, and the text
  // itself stays as it was.
  EXPECT_EQ(store->GetInt("Coin", 5), 5);
  EXPECT_EQ(store->GetFloat("Coin", 0.5f), 0.5f);
  EXPECT_EQ(store->GetString("Coin"), "lots");
  store->SetInt("Coin", 250);  // a key changes type on write
  EXPECT_EQ(store->GetInt("Coin"), 250);
  EXPECT_EQ(store->GetString("Coin", "none"), "none");
}

TEST_P(StoreContract, DeleteOneAndDeleteAll) {
  store->SetInt("A", 1);
  store->SetFloat("B", 2.5f);
  store->DeleteKey("A");
  EXPECT_FALSE(store->HasKey("A"));
  EXPECT_EQ(store->GetFloat("B"), 2.5f);
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("B"));
}

TEST_P(StoreContract, EveryEntryIsListedWithItsKind) {
  store->SetInt("Coin", 1250);
  store->SetFloat("Volume", 0.1f);
  store->SetString("Skin", "{\"Head\":3}");
  store->SetInt("Gone", 1);
  store->DeleteKey("Gone");
  // Each value is spelled in the type it was written with. 0.1f has no exact binary form, so
  // equality here means the very same float came back.
  const KeyValueStore::Entries expected = {{"Coin", 1250}, {"Skin", std::string("{\"Head\":3}")}, {"Volume", 0.1f}};
  EXPECT_EQ(store->ReadAllEntries(), expected);
}

TEST_P(StoreContract, AKeyKeptAsideKeepsItsValueUnderAFreeKey) {
  store->SetString("Key_Shop_Head", "{broken");
  store->SetInt("Key_Shop_Head.unread-1", 4);
  // "unread-1" is already taken, so the next free number is used, and the check on 4 below shows
  // that the earlier entry was not overwritten.
  EXPECT_EQ(store->KeepAside("Key_Shop_Head"), "Key_Shop_Head.unread-2");
  EXPECT_FALSE(store->HasKey("Key_Shop_Head"));
  EXPECT_EQ(store->GetString("Key_Shop_Head.unread-2"), "{broken");
  EXPECT_EQ(store->GetInt("Key_Shop_Head.unread-1"), 4);
}

// These names become the end of the test names, where googletest accepts only letters, digits and
// underscores.
std::string KindName(const testing::TestParamInfo<StoreKind>& info) {
  switch (info.param) {
    case StoreKind::Memory: return "Memory";
    case StoreKind::Sqlite: return "Sqlite";
    case StoreKind::Queued: return "Queued";
  }
  return "?";
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract,
                         testing::Values(StoreKind::Memory, StoreKind::Sqlite, StoreKind::Queued), KindName);

TEST(SqliteStoreTest, EveryWriteSurvivesAReopen) {
  TempFolder folder;
  // The "nested" folder does not exist yet, so opening has to create it.
  const fs::path db = folder.path / "nested" / "profile.db";
  {
    auto store = SqliteStore::Open(db);
    ASSERT_TRUE(store);
    store->SetInt("Coin", 1350);
    store->SetString("Key_Tourmnet", R"({"round":1})");
    store->SetFloat("Volume", 0.25f);
    // No Save(): each write is already committed.
  }
  auto store = SqliteStore::Open(db);
  EXPECT_EQ(store->GetInt("Coin"), 1350);
  EXPECT_EQ(store->GetString("Key_Tourmnet"), R"({"round":1})");
  EXPECT_EQ(store->GetFloat("Volume"), 0.25f);
  EXPECT_TRUE(store->SetAside().empty());
}

TEST(SqliteStoreTest, DamagedProfileIsKeptAsideAndAFreshOneStarts) {
  TempFolder folder;
  const fs::path db = folder.path / "profile.db";
  {
    std::ofstream junk(db, std::ios::binary);
    junk << "this is not a database, just bytes a crash left behind............................";
  }
  log::Capture capture;
  auto store = SqliteStore::Open(db);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Coin", 1000), 1000);
  store->SetInt("Coin", 5);
  EXPECT_EQ(store->GetInt("Coin"), 5);

  ASSERT_FALSE(store->SetAside().empty());
  EXPECT_TRUE(fs::exists(store->SetAside()));
  std::ifstream kept(store->SetAside());
  std::string content((std::istreambuf_iterator<char>(kept)), {});
  // rfind with position 0 can match only at the start, which makes this a test for a prefix.
  EXPECT_EQ(content.rfind("this is not a database", 0), 0u);
  EXPECT_TRUE(capture.Contains(store->SetAside().string()));
}

constexpr StoreTimings kShortWait{std::chrono::milliseconds(30), 2};

// Goes by the name alone: a set-aside file has "damaged" in it. Only the folder itself is
// searched, not folders below it.
bool AnythingSetAside(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find("damaged") != std::string::npos) return true;
  return false;
}

TEST(SqliteStoreTest, AProfileHeldElsewhereIsInUseNotDamaged) {
  struct Case {
    const char* holder;
    // shared_ptr<void> lets one table hold different kinds of holder, and each is still destroyed
    // as its real type, which releases its lock at the end of the block.
    std::function<std::shared_ptr<void>(const fs::path&)> hold;
    const char* message;
  };
  const Case cases[] = {
      {"a second copy of the game", [](const fs::path& db) { return std::shared_ptr<void>(SqliteStore::Open(db)); },
       "this profile is in use by another Hoop Duel"},
      {"a program holding an exclusive lock",
       [](const fs::path& db) { return std::make_shared<ForeignHolder>(db, /*exclusiveMode=*/true); },
       "this profile is locked by another program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holder);
    TempFolder folder;
    const fs::path db = folder.path / "profile.db";
    SqliteStore::Open(db)->SetInt("Coin", 1350);
    {
      auto holder = c.hold(db);
      log::Capture capture;
      StoreOpenFailure failure;
      EXPECT_FALSE(SqliteStore::Open(db, &failure, kShortWait));
      EXPECT_EQ(failure.reason, StoreOpenFailure::Reason::InUse);
      EXPECT_NE(failure.message.find(c.message), std::string::npos) << failure.message;
      EXPECT_FALSE(AnythingSetAside(folder.path));
    }
    auto store = SqliteStore::Open(db);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Coin"), 1350);
  }
}

TEST(SqliteStoreTest, AWriteWaitsOutAShortLock) {
  TempFolder folder;
  const fs::path db = folder.path / "profile.db";
  auto store = SqliteStore::Open(db, nullptr, {std::chrono::milliseconds(2000), 1});
  store->SetInt("Coin", 1000);
  log::Capture capture;
  {
    ForeignHolder holder(db, /*exclusiveMode=*/false);
    // SetInt below blocks this thread while it waits, so another thread has to let go. The release
    // comes after 150 ms, well inside the 2000 ms allowed. The join must come before the holder
    // leaves its scope, since the thread uses it by reference.
    std::thread letGo([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      holder.Release();
    });
    store->SetInt("Coin", 1100);
    letGo.join();
  }
  EXPECT_EQ(store->UnsavedCount(), 0u);
  EXPECT_FALSE(capture.Contains("could not save"));
  store.reset();
  EXPECT_EQ(SqliteStore::Open(db)->GetInt("Coin"), 1100);
}

TEST(SqliteStoreTest, AWriteThatMeetsALastingLockIsKeptAndSavedByTheNext) {
  TempFolder folder;
  const fs::path db = folder.path / "profile.db";
  auto store = SqliteStore::Open(db, nullptr, kShortWait);
  store->SetInt("Coin", 1000);
  {
    ForeignHolder holder(db, /*exclusiveMode=*/false);
    log::Capture capture;
    store->SetInt("Coin", 1250);
    store->DeleteKey("Key_Spin");
    EXPECT_TRUE(capture.Contains("could not save 'Coin'"));
    EXPECT_EQ(store->GetInt("Coin"), 1250);  // the game sees what it wrote
    // The write to "Coin" and the deletion both wait, even though "Key_Spin" was never in the
    // file.
    EXPECT_EQ(store->UnsavedCount(), 2u);
    // What waits to be saved counts as it is: the deleted key is gone from the list too.
    EXPECT_EQ(store->ReadAllEntries(), (KeyValueStore::Entries{{"Coin", 1250}}));
  }
  // With the holder gone, this write to another key also carries the two waiting ones to disk, so
  // the count falls to 0.
  store->SetInt("Volume", 1);
  EXPECT_EQ(store->UnsavedCount(), 0u);
  store.reset();
  EXPECT_EQ(SqliteStore::Open(db)->GetInt("Coin"), 1250);
}

// File names commonly stop at 255 bytes. With 250 used, a suffix such as ".lock" just fits, but
// anything longer than five bytes does not.
TEST(SqliteStoreTest, ADamagedProfileThatCannotBeMovedIsLeftAndSaidSo) {
  TempFolder folder;
  // A name so long that the set-aside name cannot exist: the rename fails.
  const fs::path db = folder.path / std::string(250, 'p');
  {
    std::ofstream junk(db, std::ios::binary);
    junk << "not a database, and stuck where it is......................................................";
  }
  log::Capture capture;
  StoreOpenFailure failure;
  EXPECT_FALSE(SqliteStore::Open(db, &failure));
  EXPECT_EQ(failure.reason, StoreOpenFailure::Reason::Unusable);
  EXPECT_TRUE(capture.Contains("could not be moved aside"));
  EXPECT_FALSE(capture.Contains("kept it as"));
  std::ifstream kept(db);
  std::string content((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(content.rfind("not a database", 0), 0u);
}

// What another program may leave in a row: a value not of the row's kind, or a number no int holds. It is there,
// reads as nothing, and moves aside under a key of its own unchanged.
TEST(SqliteStoreTest, ARowThatIsNotOfItsKindReadsAsNothingAndMovesAsideUnchanged) {
  const struct {
    const char* what;
    const char* sql;
  } cases[] = {
      {"NULL", "UPDATE kv SET value = NULL WHERE key = 'Key_Coins'"},
      {"a blob", "UPDATE kv SET value = x'0a0b' WHERE key = 'Key_Coins'"},
      {"text", "UPDATE kv SET value = 'lots' WHERE key = 'Key_Coins'"},
      {"2^40", "UPDATE kv SET value = 1099511627776 WHERE key = 'Key_Coins'"},
      {"an unknown kind", "UPDATE kv SET kind = 9 WHERE key = 'Key_Coins'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path db = folder.path / "profile.db";
    SqliteStore::Open(db)->SetInt("Key_Coins", 2600);
    sqlite3* raw = nullptr;
    sqlite3_open(db.c_str(), &raw);
    // The change goes in through a separate connection, opened after the store has closed and
    // closed before it opens again, so the store meets the altered row when it starts.
    ASSERT_EQ(sqlite3_exec(raw, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    auto store = SqliteStore::Open(db);
    EXPECT_TRUE(store->HasKey("Key_Coins"));
    // -7 is neither the 2600 first stored nor a plain 0, so getting it back proves the default was
    // used.
    EXPECT_EQ(store->GetInt("Key_Coins", -7), -7);
    EXPECT_EQ(store->GetString("Key_Coins", "none"), "none");
    EXPECT_EQ(store->KeepAside("Key_Coins"), "Key_Coins.unread-1");
    EXPECT_FALSE(store->HasKey("Key_Coins"));
    EXPECT_TRUE(store->HasKey("Key_Coins.unread-1"));
  }
}

TEST(SqliteStoreTest, ProfileFolderFollowsTheOverrideThenXdg) {
  EXPECT_EQ(ProfileDirectory("/tmp/mine"), fs::path("/tmp/mine"));
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied at once, because setenv may invalidate the pointer getenv returned. Afterwards the
  // pointer only tells whether the variable was set at all, so that an unset one is removed again
  // rather than left empty.
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(ProfileDirectory(""), fs::path("/tmp/xdg/hoopduel"));
  if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace engine
