// The player's profile on disk: a SQLite database (WAL, synchronous FULL) with one row per key, held by one copy
// of the game at a time. A file that fails its integrity check is moved aside, kept, and replaced by a fresh one.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/key_value_store.hpp"

struct sqlite3;

namespace engine {

// How long the store waits for a lock another program holds before it gives up on one attempt.
struct StoreTimings {
  std::chrono::milliseconds busyTimeout{2000};
  int attempts = 3;  // per open and per write; the write is kept for the next one after the last attempt
};

// Why a profile could not be opened; `message` is the line to show the player.
struct StoreOpenFailure {
  enum class Reason { None, InUse, Unusable } reason = Reason::None;
  std::string message;
};

class SqliteStore final : public KeyValueStore {
 public:
  // Opens (or creates) the database at `path`. Null when another copy of the game holds it (touched in no way)
  // or when no sound profile can be had there; `failure` then says which and why.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path, StoreOpenFailure* failure = nullptr,
                                           StoreTimings timings = {});
  ~SqliteStore() override;

  const std::filesystem::path& Path() const { return path_; }
  // Where a damaged profile was put aside when this one was opened; empty if none was.
  const std::filesystem::path& SetAside() const { return setAside_; }
  // Keys whose last write met a lock and waits for the next write to reach the file.
  std::size_t UnsavedCount() const { return unsaved_.size(); }

  enum class Kind { Int = 1, Float = 2, String = 3 };
  struct Row {
    Kind kind = Kind::Int;
    long long integer = 0;
    double real = 0;
    std::string text;
  };

 private:
  bool Has(std::string_view key) const override;
  int ReadInt(std::string_view key, int fallback) const override;
  float ReadFloat(std::string_view key, float fallback) const override;
  std::string ReadString(std::string_view key, std::string_view fallback) const override;
  void WriteInt(std::string_view key, int value) override;
  void WriteFloat(std::string_view key, float value) override;
  void WriteString(std::string_view key, std::string_view value) override;
  void Delete(std::string_view key) override;
  void Wipe() override;
  Entries ReadAll() const override;

  SqliteStore(sqlite3* db, int lockFd, std::filesystem::path path, std::filesystem::path setAside,
              StoreTimings timings);
  std::optional<Row> Read(std::string_view key) const;
  // Writes the row (none: deletes the key); a write the lock keeps out is kept and retried by the next one.
  void Store(std::string_view key, std::optional<Row> row);
  bool TryStore(const std::string& key, const std::optional<Row>& row);
  void RetryUnsaved();
  bool Exec(const char* sql) const;

  sqlite3* db_;
  int lockFd_;
  std::filesystem::path path_;
  std::filesystem::path setAside_;
  StoreTimings timings_;
  std::map<std::string, std::optional<Row>, std::less<>> unsaved_;
};

// The profile folder: --profile DIR if given, else $XDG_DATA_HOME/hoopduel, else ~/.local/share/hoopduel.
std::filesystem::path ProfileDirectory(const std::string& overrideDir);

}  // namespace engine
