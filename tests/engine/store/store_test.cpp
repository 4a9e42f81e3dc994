#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/store/sqlite_store.hpp"

namespace engine {
namespace {
namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
struct TempFolder {
  fs::path path;
  TempFolder() {
    path = fs::temp_directory_path() / ("hoopduel-store-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempFolder() { fs::remove_all(path); }
};

// Both stores must behave the same to the game.
class StoreContract : public testing::TestWithParam<bool> {
 protected:
  TempFolder folder;
  std::unique_ptr<KeyValueStore> store;
  void SetUp() override {
    if (GetParam()) store = SqliteStore::Open(folder.path / "profile.db");
    else store = std::make_unique<MemoryStore>();
    ASSERT_TRUE(store);
  }
};

TEST_P(StoreContract, MissingKeysAndOtherTypesReadAsTheDefault) {
  EXPECT_FALSE(store->HasKey("Coin"));
  EXPECT_EQ(store->GetInt("Coin", 1000), 1000);
  store->SetString("Coin", "lots");
  EXPECT_TRUE(store->HasKey("Coin"));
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

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

TEST(SqliteStoreTest, EveryWriteSurvivesAReopen) {
  TempFolder folder;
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
  EXPECT_EQ(content.rfind("this is not a database", 0), 0u);
  EXPECT_TRUE(capture.Contains(store->SetAside().string()));
}

TEST(SqliteStoreTest, ProfileFolderFollowsTheOverrideThenXdg) {
  EXPECT_EQ(ProfileDirectory("/tmp/mine"), fs::path("/tmp/mine"));
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(ProfileDirectory(""), fs::path("/tmp/xdg/hoopduel"));
  if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace engine
