// The profile under SIGKILL: a child process pays coins, buys and equips through the store as fast as it can
// and tells the parent after each write returns; the parent kills it at a random moment and reopens the file.
// Every reopened profile must pass the full integrity check and hold every write that returned before the kill.
// HOOPDUEL_KILL_RUNS sets the number of kills (a few in the suite, hundreds in `make soak`).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/log.hpp"
#include "engine/json/record.hpp"
#include "engine/store/sqlite_store.hpp"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct Purchase {
  int coins = 0;
  std::vector<int> owned;
  JSON_RECORD(coins, owned)
};

// The child: pays, buys and equips in turn; after each returned write, the step number goes down the pipe.
[[noreturn]] void Spend(const fs::path& db, int tell) {
  auto store = SqliteStore::Open(db);
  if (!store) _exit(3);
  for (int step = store->GetInt("Step") + 1;; ++step) {
    switch (step % 3) {
      case 0: store->SetInt("Coin", step); break;
      case 1: store->SetString("Key_Shop", json::Write(Purchase{step, {step, step + 1}})); break;
      case 2: store->SetInt("Equip", step); break;
    }
    store->SetInt("Step", step);
    if (write(tell, &step, sizeof step) != static_cast<ssize_t>(sizeof step)) _exit(4);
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

TEST(StoreKillTest, AKilledWriterLeavesASoundProfileWithEveryReturnedWrite) {
  const fs::path folder = fs::temp_directory_path() / ("hoopduel-kill-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  const fs::path db = folder / "profile.db";
  std::mt19937 random(std::random_device{}());
  int lastReturned = 0;
  for (int run = 0; run < Runs(); ++run) {
    SCOPED_TRACE("kill " + std::to_string(run + 1));
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      Spend(db, pipeEnds[1]);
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
    log::Capture capture;
    auto store = SqliteStore::Open(db);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->SetAside().empty());
    const int kept = store->GetInt("Step");
    EXPECT_GE(kept, lastReturned);
    EXPECT_LE(kept, lastReturned + 1);  // at most the one write under way when the kill came
    const auto purchase = json::Read<Purchase>(store->GetString("Key_Shop", "{\"coins\":0,\"owned\":[]}"));
    ASSERT_TRUE(purchase) << "the shop record was torn";
    if (kept >= 3) {
      EXPECT_GE(store->GetInt("Coin"), kept - 3);
      EXPECT_GE(purchase->coins, kept - 3);
      EXPECT_GE(store->GetInt("Equip"), kept - 3);
    }
    lastReturned = kept;
  }
  EXPECT_GT(lastReturned, 0) << "the writer never got a write through: nothing was tested";
  fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
