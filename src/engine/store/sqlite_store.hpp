// The player's profile on disk: a SQLite database (WAL, synchronous FULL) with one row per key, held by one copy
// of the game at a time, and its rolling good copies. A file that fails the full integrity check is moved aside,
// kept, and replaced by the newest good copy (a fresh profile when none is left).
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/key_value_store.hpp"

struct sqlite3;

namespace engine {

// How long the store waits for a lock another program holds before it gives up on one attempt.
struct StoreTimings {
  std::chrono::milliseconds busyTimeout{2000};
  int attempts = 3;  // per open and per write; the write is kept for the next one after the last attempt
  // A good copy is taken at open, after this many writes and at close: damage found at the next open can cost
  // at most the writes since the newest copy, fewer than this many.
  int goodCopyEvery = 25;
};

// When the good copy of the profile as it was found is taken: while it opens, or later by TakeStartCopy (the
// writer thread's first job, so that no frame waits for it).
enum class StartCopy { AtOpen, Later };

// How many good copies are kept beside the profile (profile.db.good-1 is the newest).
inline constexpr int kGoodCopies = 3;

// Why a profile could not be opened; `message` is the line to show the player, naming the path.
struct StoreOpenFailure {
  // InUse: another copy of the game holds it. ReadOnly: it can be read but not written (`readOnly` holds what it
  // holds, if it is there at all). Unusable: it cannot be read; it is left as it is.
  enum class Reason { None, InUse, ReadOnly, Unusable } reason = Reason::None;
  std::string message;
  std::optional<KeyValueStore::Entries> readOnly;
};

class SqliteStore final : public KeyValueStore {
 public:
  // Opens (or creates) the database at `path`. Null when another copy of the game holds it, when it can only be
  // read, or when it cannot be read at all (in each case touched in no way); `failure` then says which and why.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path, StoreOpenFailure* failure = nullptr,
                                           StoreTimings timings = {}, StartCopy startCopy = StartCopy::AtOpen);
  ~SqliteStore() override;

  const std::filesystem::path& Path() const { return path_; }
  // Where a damaged profile was put aside when this one was opened; empty if none was.
  const std::filesystem::path& SetAside() const { return setAside_; }
  // What the player is to be told about this profile (damage found, what was restored); empty when nothing.
  const std::string& Notice() const { return notice_; }
  // Keys whose last write met a lock and waits for the next write to reach the file.
  std::size_t UnsavedCount() const { return unsaved_.size(); }
  // Takes the copy of the profile as it was found, when opening left it for later; otherwise nothing.
  void TakeStartCopy();
  // Tries the writes a lock kept out once more; true when none is left waiting.
  bool Flush();
  // What the profile holds, from one pass over its rows: the readable entries, and the keys that are there but
  // hold nothing readable (see Kind), in key order.
  struct Contents {
    Entries entries;
    std::vector<std::string> unreadable;
  };
  Contents ReadContents() const;

  // Unreadable: a row whose value is not of its kind (or whose kind is unknown), as another program may leave it.
  enum class Kind { Unreadable = 0, Int = 1, Float = 2, String = 3 };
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
  void Rename(std::string_view from, const std::string& to) override;

  SqliteStore(sqlite3* db, int lockFd, std::filesystem::path path, std::filesystem::path setAside,
              StoreTimings timings);
  std::optional<Row> Read(std::string_view key) const;
  // Every row as it reads now, by key: the table's in one pass (the start reads them all), the writes a lock
  // kept out laid over them.
  std::map<std::string, Row, std::less<>> Rows() const;
  // Writes the row (none: deletes the key); a write the lock keeps out is kept and retried by the next one.
  void Store(std::string_view key, std::optional<Row> row);
  bool TryStore(const std::string& key, const std::optional<Row>& row);
  void RetryUnsaved();
  void TakeGoodCopy();
  bool NewestCopyHoldsTheSame() const;
  bool Exec(const char* sql) const;

  sqlite3* db_;
  int lockFd_;
  std::filesystem::path path_;
  std::filesystem::path setAside_;
  StoreTimings timings_;
  std::string notice_;
  int writesSinceCopy_ = 0;
  bool startCopyOwed_ = false;
  std::map<std::string, std::optional<Row>, std::less<>> unsaved_;
};

// The profile at `path` as it is, read from a copy in a temporary folder so that nothing beside it is touched (no
// lock, no good copy); nothing, with `error` set, when it cannot be read.
std::optional<KeyValueStore::Entries> ReadProfileCopy(const std::filesystem::path& path, std::string& error);

// The profile folder: --profile DIR if given, else $XDG_DATA_HOME/hoopduel, else ~/.local/share/hoopduel.
std::filesystem::path ProfileDirectory(const std::string& overrideDir);

}  // namespace engine
