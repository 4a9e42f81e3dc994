// The profile under SIGKILL: a child process pays coins, buys and equips through the store as fast as it can
// and tells the parent after each write is on disk (when it returns, or for the game's writer queue when the
// writer has landed it); the parent kills it at a random moment and reopens the file. Every reopened profile
// must pass the full integrity check and hold every write reported before the kill; its newest good copy must
// pass too, and a profile damaged right then must come back from it no more than a few writes behind.
// HOOPDUEL_KILL_RUNS sets the number of kills (a few in the suite, hundreds in `make soak`).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/log.hpp"
#include "engine/json/record.hpp"
#include "engine/store/queued_store.hpp"
#include "engine/store/sqlite_store.hpp"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct Purchase {
  int coins = 0;
  std::vector<int> owned;
  JSON_RECORD(coins, owned)
};

// The child: pays, buys and equips in turn; after each write is on disk, the step number goes down the pipe.
void Tell(int tell, int step) {
  if (write(tell, &step, sizeof step) != static_cast<ssize_t>(sizeof step)) _exit(4);
}

void Step(KeyValueStore& store, int step) {
  switch (step % 3) {
    case 0: store.SetInt("Coin", step); break;
    case 1: store.SetString("Key_Shop", json::Write(Purchase{step, {step, step + 1}})); break;
    case 2: store.SetInt("Equip", step); break;
  }
  store.SetInt("Step", step);
}

[[noreturn]] void Spend(const fs::path& db, int tell, bool queued) {
  auto disk = SqliteStore::Open(db);
  if (!disk) _exit(3);
  const int first = disk->GetInt("Step") + 1;
  if (!queued) {
    for (int step = first;; ++step) {
      Step(*disk, step);
      Tell(tell, step);
    }
  }
  QueuedStore store(std::move(disk));
  std::deque<std::pair<std::size_t, int>> waiting;  // writes made so far, and the step they finish
  for (int step = first;; ++step) {
    Step(store, step);
    waiting.emplace_back(2 * static_cast<std::size_t>(step - first + 1), step);
    const std::size_t landed = store.Landed();
    int told = 0;
    while (!waiting.empty() && waiting.front().first <= landed) {
      told = waiting.front().second;
      waiting.pop_front();
    }
    if (told) Tell(tell, told);
  }
}

bool FullIntegrityCheck(const fs::path& db) {
  sqlite3* raw = nullptr;
  sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &check, nullptr);
  const bool ok = sqlite3_step(check) == SQLITE_ROW &&
                  std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  sqlite3_close(raw);
  return ok;
}

int Runs() {
  const char* runs = std::getenv("HOOPDUEL_KILL_RUNS");
  return runs ? std::max(1, std::atoi(runs)) : 4;
}

// Damages a copy of the killed writer's profile and opens it: what comes back is the newest good copy.
int StepAfterRestore(const fs::path& db) {
  const fs::path spare = db.parent_path() / "spare";
  fs::remove_all(spare);
  fs::create_directories(spare);
  for (const auto& entry : fs::directory_iterator(db.parent_path()))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), spare / entry.path().filename());
  fs::resize_file(spare / "profile.db", 100);
  std::remove((spare / "profile.db-wal").c_str());
  auto restored = SqliteStore::Open(spare / "profile.db");
  const int step = restored && !restored->SetAside().empty() ? restored->GetInt("Step") : -1;
  restored.reset();
  fs::remove_all(spare);
  return step;
}

class StoreKillTest : public testing::TestWithParam<bool> {};

TEST_P(StoreKillTest, AKilledWriterLeavesASoundProfileWithEveryReturnedWrite) {
  const bool queued = GetParam();
  const fs::path folder = fs::temp_directory_path() /
                          ("hoopduel-kill-" + std::to_string(::getpid()) + (queued ? "-queued" : ""));
  fs::remove_all(folder);
  const fs::path db = folder / "profile.db";
  std::mt19937 random(std::random_device{}());
  int lastReturned = 0;
  int mostLost = 0;
  for (int run = 0; run < Runs(); ++run) {
    SCOPED_TRACE("kill " + std::to_string(run + 1));
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      Spend(db, pipeEnds[1], queued);
    }
    close(pipeEnds[1]);
    // Let it run for a random while, reading its reports as they come, then kill it mid-write.
    const auto killAt = std::chrono::steady_clock::now() +
                        std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 60000)(random));
    int step = 0;
    while (std::chrono::steady_clock::now() < killAt && read(pipeEnds[0], &step, sizeof step) == sizeof step)
      lastReturned = step;
    kill(child, SIGKILL);
    while (read(pipeEnds[0], &step, sizeof step) == sizeof step) lastReturned = step;  // sent before it died
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with status " << status;

    ASSERT_TRUE(FullIntegrityCheck(db));
    ASSERT_TRUE(FullIntegrityCheck(db.string() + ".good-1"));
    log::Capture capture;
    // Damage found at the next start would bring back the newest good copy taken before the kill.
    const int restored = StepAfterRestore(db);
    ASSERT_GE(restored, 0) << "nothing was restored";
    auto store = SqliteStore::Open(db);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->SetAside().empty());
    const int kept = store->GetInt("Step");
    EXPECT_GE(kept, lastReturned);
    // Written straight, at most the one write under way when the kill came is there unreported; through the
    // queue, the writer may have landed more than the child had yet looked for.
    if (!queued) { EXPECT_LE(kept, lastReturned + 1); }
    const auto purchase = json::Read<Purchase>(store->GetString("Key_Shop", "{\"coins\":0,\"owned\":[]}"));
    ASSERT_TRUE(purchase) << "the shop record was torn";
    if (kept >= 3) {
      EXPECT_GE(store->GetInt("Coin"), kept - 3);
      EXPECT_GE(purchase->coins, kept - 3);
      EXPECT_GE(store->GetInt("Equip"), kept - 3);
    }
    // Each step is two writes; a good copy comes every `goodCopyEvery` writes, and at each open.
    EXPECT_LE(kept - restored, (StoreTimings{}.goodCopyEvery + 1) / 2);
    mostLost = std::max(mostLost, kept - restored);
    lastReturned = kept;
  }
  EXPECT_GT(lastReturned, 0) << "the writer never got a write through: nothing was tested";
  std::printf("%d kills: %d steps reached; damage right after a kill would have cost at most %d steps\n", Runs(),
              lastReturned, mostLost);
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Writers, StoreKillTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WriterQueue" : "Direct"; });

}  // namespace
}  // namespace engine
