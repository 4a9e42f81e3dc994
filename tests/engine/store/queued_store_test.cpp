// The frame loop's profile: writes return at once whatever holds the file, land in the order they were made
// once the lock goes, and are still landed when the game closes while they wait.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/store/queued_store.hpp"
#include "engine/store/sqlite_store.hpp"
#include "engine/store/store_test_support.hpp"

namespace engine {
namespace {
namespace fs = std::filesystem;

constexpr StoreTimings kShortWait{std::chrono::milliseconds(20), 1};

// A run of writes like a session's: coins paid, a record rewritten, a key dropped, in this order.
void Play(KeyValueStore& store, int writes) {
  for (int n = 1; n <= writes; ++n) {
    store.SetInt("Key_Coins", 1000 + n);
    store.SetString("Key_Shop_Head", "{\"n\":" + std::to_string(n) + "}");
  }
  store.DeleteKey("Key_Random_Skin");
  store.SetInt("Step", writes);
}

void ExpectPlayed(const fs::path& db, int writes) {
  auto store = SqliteStore::Open(db);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Key_Coins"), 1000 + writes);
  EXPECT_EQ(store->GetString("Key_Shop_Head"), "{\"n\":" + std::to_string(writes) + "}");
  EXPECT_FALSE(store->HasKey("Key_Random_Skin"));
  EXPECT_EQ(store->GetInt("Step"), writes);
}

fs::path StartedProfile(const TempFolder& folder) {
  const fs::path db = folder.path / "profile.db";
  auto store = SqliteStore::Open(db);
  store->SetInt("Key_Coins", 1000);
  store->SetString("Key_Random_Skin", "{}");
  return db;
}

// The copy of the profile as it was found is the writer thread's to take, before any write of the session lands;
// closing takes one with the session's writes.
TEST(QueuedStoreTest, TheStartCopyIsTakenOffTheFrameLoopBeforeTheSessionsWrites) {
  TempFolder folder;
  const fs::path db = StartedProfile(folder);
  fs::remove(db.string() + ".good-1");
  auto opened = SqliteStore::Open(db, nullptr, kShortWait, StartCopy::Later);
  ASSERT_TRUE(opened);
  EXPECT_FALSE(fs::exists(db.string() + ".good-1")) << "the copy was taken while opening";
  {
    QueuedStore store(std::move(opened));
    store.SetInt("Key_Coins", 1500);
  }
  auto found = SqliteStore::Open(fs::path(db.string() + ".good-2"));
  auto closed = SqliteStore::Open(fs::path(db.string() + ".good-1"));
  ASSERT_TRUE(found && closed);
  EXPECT_EQ(found->GetInt("Key_Coins"), 1000);
  EXPECT_EQ(closed->GetInt("Key_Coins"), 1500);
}

// A value saved as it already is (a setting stored again at every start) writes nothing, so a session that
// changes nothing leaves the profile and its copies as they were.
TEST(QueuedStoreTest, TheSameValueAgainWritesNothing) {
  TempFolder folder;
  const fs::path db = StartedProfile(folder);
  QueuedStore store(SqliteStore::Open(db));
  store.SetInt("Key_Coins", 1000);
  store.SetString("Key_Random_Skin", "{}");
  store.SetInt("Key_Coins", 1001);
  store.SetString("Key_Random_Skin", "");
  while (store.Pending() > 0) std::this_thread::yield();
  EXPECT_EQ(store.Landed(), 2u);
  EXPECT_EQ(store.GetInt("Key_Coins"), 1001);
  EXPECT_EQ(store.GetString("Key_Random_Skin"), "");
}

// Nothing is asked of the clock: every write has returned while the other program still holds the file (none
// of them can have landed), and the game reads back what it wrote.
TEST(QueuedStoreTest, WritesReturnWhileAnotherProgramHoldsTheFileAndLandInOrderAfter) {
  TempFolder folder;
  const fs::path db = StartedProfile(folder);
  log::Capture capture;
  {
    QueuedStore store(SqliteStore::Open(db, nullptr, kShortWait));
    {
      ForeignHolder holder(db, /*exclusiveMode=*/false);
      Play(store, 200);
      EXPECT_GT(store.Pending(), 0u);
      EXPECT_EQ(store.GetInt("Key_Coins"), 1200);
      EXPECT_FALSE(store.HasKey("Key_Random_Skin"));
    }
    while (store.Pending() > 0) std::this_thread::yield();  // landed before the store closes
  }
  EXPECT_FALSE(capture.Contains("never reached the file"));
  ExpectPlayed(db, 200);
}

TEST(QueuedStoreTest, ClosingWhileTheWritesWaitForALockLandsThemFirst) {
  TempFolder folder;
  const fs::path db = StartedProfile(folder);
  log::Capture capture;
  {
    auto holder = std::make_unique<ForeignHolder>(db, /*exclusiveMode=*/false);
    auto store = std::make_unique<QueuedStore>(SqliteStore::Open(db, nullptr, kShortWait));
    Play(*store, 50);
    std::thread letGo([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      holder.reset();
    });
    store.reset();  // the game quits with every write still waiting
    letGo.join();
  }
  EXPECT_FALSE(capture.Contains("never reached the file"));
  ExpectPlayed(db, 50);
}

TEST(QueuedStoreTest, AKeyThatHoldsNothingReadableIsThereAndMovesAside) {
  TempFolder folder;
  const fs::path db = folder.path / "profile.db";
  SqliteStore::Open(db)->SetInt("Key_Coins", 2600);
  sqlite3* raw = nullptr;
  sqlite3_open(db.c_str(), &raw);
  sqlite3_exec(raw, "UPDATE kv SET value = NULL WHERE key = 'Key_Coins'", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  {
    QueuedStore store(SqliteStore::Open(db));
    EXPECT_TRUE(store.HasKey("Key_Coins"));
    EXPECT_EQ(store.GetInt("Key_Coins", -1), -1);
    EXPECT_EQ(store.KeepAside("Key_Coins"), "Key_Coins.unread-1");
    store.SetInt("Key_Coins", 1000);
  }
  auto store = SqliteStore::Open(db);
  EXPECT_EQ(store->GetInt("Key_Coins"), 1000);
  const SqliteStore::Contents contents = store->ReadContents();
  EXPECT_EQ(contents.entries.size(), 1u);
  EXPECT_EQ(contents.unreadable, (std::vector<std::string>{"Key_Coins.unread-1"}));
}

}  // namespace
}  // namespace engine
