// A profile damaged between runs: the full check finds it, the damaged file is kept aside, and the newest good
// copy takes its place, with a notice for the player.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/store/sqlite_store.hpp"
#include "engine/store/store_test_support.hpp"

namespace engine {
namespace {
namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Overwrite(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// One byte of the key's entry in the key index changed: the table still has the row, the index no longer
// finds it. A quick check passes this; only the full check compares the index with its table.
void DamageIndexEntry(const fs::path& db) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(raw, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_kv_1'", -1, &q, nullptr);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  const int page = sqlite3_column_int(q, 0);
  sqlite3_finalize(q);
  sqlite3_close(raw);
  std::string bytes = Contents(db);
  const std::size_t at = bytes.find("Key_Coins", static_cast<std::size_t>(page - 1) * 4096);
  ASSERT_NE(at, std::string::npos);
  ASSERT_LT(at, static_cast<std::size_t>(page) * 4096);
  bytes[at + 4] = 'D';
  Overwrite(db, bytes);
}

void CutShortByOneByte(const fs::path& db) { fs::resize_file(db, fs::file_size(db) - 1); }

void OverwriteHeader(const fs::path& db) {
  std::string bytes = Contents(db);
  bytes.replace(0, 16, "not a database!!");
  Overwrite(db, bytes);
}

void WriteTheProfile(const fs::path& db) {
  auto store = SqliteStore::Open(db);
  ASSERT_TRUE(store);
  store->SetInt("Key_Coins", 2600);
  store->SetInt("Head", 3);
  store->SetString("Key_Shop_Head", R"({"ListItems":[{"id":3,"isBuy":true,"isUse":true,"isFree":false}]})");
}

TEST(StoreDamageTest, DamageIsFoundAndTheNewestGoodCopyRestored) {
  struct Case {
    const char* damage;
    std::function<void(const fs::path&)> apply;
  };
  const Case cases[] = {
      {"an index entry changed", DamageIndexEntry},
      {"the file cut short by one byte", CutShortByOneByte},
      {"the header overwritten", OverwriteHeader},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    TempFolder folder;
    const fs::path db = folder.path / "profile.db";
    WriteTheProfile(db);
    c.apply(db);
    const std::string damaged = Contents(db);

    log::Capture capture;
    auto store = SqliteStore::Open(db);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Key_Coins"), 2600);
    EXPECT_EQ(store->GetInt("Head"), 3);
    EXPECT_NE(store->GetString("Key_Shop_Head").find("\"id\":3"), std::string::npos);
    ASSERT_FALSE(store->SetAside().empty());
    EXPECT_EQ(Contents(store->SetAside()), damaged);
    EXPECT_NE(store->Notice().find("damaged"), std::string::npos);
    EXPECT_NE(store->Notice().find(store->SetAside().string()), std::string::npos);
    EXPECT_NE(store->Notice().find("Restored the copy saved"), std::string::npos);
    EXPECT_TRUE(capture.Contains(store->SetAside().string()));
  }
}

TEST(StoreDamageTest, DamagedCopiesArePassedOverAndWithNoneLeftANewProfileStarts) {
  TempFolder folder;
  const fs::path db = folder.path / "profile.db";
  // Three runs: a copy at each close, and at an open that finds the profile unlike its newest copy (the
  // first); the three kept all hold the profile.
  for (int run = 0; run < 3; ++run) WriteTheProfile(db);
  for (int age = 1; age <= kGoodCopies; ++age) {
    const fs::path copy = db.string() + ".good-" + std::to_string(age);
    ASSERT_TRUE(fs::exists(copy)) << copy;
    if (age < kGoodCopies) OverwriteHeader(copy);
  }
  OverwriteHeader(db);
  {
    auto store = SqliteStore::Open(db);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Key_Coins"), 2600) << "the oldest copy is sound and restored";
  }
  for (int age = 1; age <= kGoodCopies; ++age) OverwriteHeader(db.string() + ".good-" + std::to_string(age));
  OverwriteHeader(db);
  auto store = SqliteStore::Open(db);
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->HasKey("Key_Coins"));
  EXPECT_NE(store->Notice().find("No good copy was left"), std::string::npos);
}

int StoredInt(const fs::path& db, const char* key) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(raw, "SELECT value FROM kv WHERE key = ?1", -1, &q, nullptr);
  sqlite3_bind_text(q, 1, key, -1, SQLITE_STATIC);
  const int value = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : -1;
  sqlite3_finalize(q);
  sqlite3_close(raw);
  return value;
}

// What damage can cost: the writes since the newest good copy, always fewer than `goodCopyEvery`.
TEST(StoreDamageTest, TheNewestCopyIsNeverMoreThanAFewWritesBehind) {
  TempFolder folder;
  const fs::path db = folder.path / "profile.db";
  StoreTimings timings;
  timings.goodCopyEvery = 5;
  auto store = SqliteStore::Open(db, nullptr, timings);
  for (int n = 1; n <= 23; ++n) {
    store->SetInt("N", n);
    const int copied = StoredInt(db.string() + ".good-1", "N");
    EXPECT_LT(n - std::max(copied, 0), timings.goodCopyEvery) << "after write " << n;
  }
  store.reset();
  EXPECT_EQ(StoredInt(db.string() + ".good-1", "N"), 23) << "closing takes a copy";
}

// An open copies the profile only when its newest copy holds something else (another program changed it), so
// sessions that change nothing keep older, different copies instead of pushing them out.
TEST(StoreDamageTest, AnOpenCopiesTheProfileOnlyWhenTheNewestCopyHoldsSomethingElse) {
  TempFolder folder;
  const fs::path db = folder.path / "profile.db";
  const std::string newest = db.string() + ".good-1", older = db.string() + ".good-2";
  WriteTheProfile(db);  // the empty profile copied at open, the written one at close
  SqliteStore::Open(db).reset();
  EXPECT_EQ(StoredInt(older, "Key_Coins"), -1) << "an open that found nothing new pushed the copies down";
  sqlite3* raw = nullptr;
  sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_exec(raw, "UPDATE kv SET value = 10 WHERE key = 'Key_Coins'", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  SqliteStore::Open(db).reset();
  EXPECT_EQ(StoredInt(newest, "Key_Coins"), 10);
  EXPECT_EQ(StoredInt(older, "Key_Coins"), 2600);
}

}  // namespace
}  // namespace engine
