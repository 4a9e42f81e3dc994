// What the profile store's tests share: a fresh folder per test (temp_folder.hpp) and another program holding the
// profile's file.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "temp_folder.hpp"

namespace engine {

using hoopduel::testing::TempFolder;

// Another program on the same file (a second copy of the game, or a database tool), holding a transaction.
class ForeignHolder {
 public:
  ForeignHolder(const std::filesystem::path& db, bool exclusiveMode) {
    sqlite3_open(db.c_str(), &db_);
    if (exclusiveMode) Exec("PRAGMA locking_mode=EXCLUSIVE");
    Exec("BEGIN EXCLUSIVE");
    Exec("UPDATE kv SET value = value WHERE key = 'Coin'");
  }
  ~ForeignHolder() { Release(); sqlite3_close(db_); }
  void Release() { Exec("COMMIT"); }

 private:
  void Exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
  sqlite3* db_ = nullptr;
};

}  // namespace engine
