/*
 * Checks when a SyncedStore runs its copy callback relative to the write that caused it. The
 * callback reads the wrapped memory store directly and logs its contents, so each log entry shows
 * what a copy made at that moment would contain.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/synced_store.hpp"

namespace engine {
namespace {

// Every write is copied away after it landed, never before (a copy taken first would miss it); reads copy nothing.
TEST(SyncedStoreTest, EachWriteIsCopiedOnceAfterItLanded) {
  auto memory = std::make_unique<MemoryStore>();
  // Taken before the move, which leaves the pointer null; the store object itself stays at the
  // same address.
  const KeyValueStore& inner = *memory;
  std::vector<std::string> seenAtSync;
  SyncedStore store(std::move(memory), [&] { seenAtSync.push_back(inner.GetString("Name", "-") + "/" +
                                                                  std::to_string(inner.GetInt("Coin", -1))); });
  // Each text is Name/Coin as the callback finds them, with - and -1 for absent keys. Volume is
  // not part of it, so only the count shows that SetFloat was copied.
  const std::vector<std::pair<std::function<void()>, std::string>> steps = {
      {[&] { store.SetInt("Coin", 1000); }, "-/1000"},
      {[&] { store.SetString("Name", "Ace"); }, "Ace/1000"},
      {[&] { store.SetFloat("Volume", 0.5f); }, "Ace/1000"},
      {[&] { store.DeleteKey("Name"); }, "-/1000"},
      {[&] { store.DeleteAll(); }, "-/-1"},
  };
  for (const auto& [write, expected] : steps) {
    const std::size_t before = seenAtSync.size();
    write();
    // Stops the test here if nothing was logged, since back() on an empty vector is undefined.
    ASSERT_EQ(seenAtSync.size(), before + 1);
    EXPECT_EQ(seenAtSync.back(), expected);
  }
  store.SetInt("Coin", 7);
  EXPECT_EQ(store.GetInt("Coin"), 7);
  EXPECT_TRUE(store.HasKey("Coin"));
  EXPECT_EQ(store.ReadAllEntries(), (KeyValueStore::Entries{{"Coin", 7}}));
  EXPECT_EQ(store.GetString("Missing", "x"), "x");
  EXPECT_EQ(store.GetFloat("Missing", 2.5f), 2.5f);
  EXPECT_EQ(seenAtSync.size(), steps.size() + 1) << "reads must not copy anything";
}

}  // namespace
}  // namespace engine
