#include "engine/store/sqlite_store.hpp"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine {
namespace fs = std::filesystem;

struct SqliteStore::Row {
  Kind kind = Kind::Int;
  sqlite3_int64 integer = 0;
  double real = 0;
  std::string text;
};

namespace {

// A statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }
  void BindText(int index, std::string_view text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

bool PassesQuickCheck(sqlite3* db) {
  Statement check(db, "PRAGMA quick_check");
  if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return false;
  const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  return answer != nullptr && std::string_view(answer) == "ok";
}

// Opens an existing profile read-write and checks it; false means the file is damaged.
bool ExistingFileIsSound(const fs::path& path) {
  sqlite3* db = nullptr;
  const bool sound =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK && PassesQuickCheck(db);
  sqlite3_close(db);
  return sound;
}

// Moves the damaged file (and its WAL companions) next to itself under a new name; returns that name.
fs::path MoveAside(const fs::path& path) {
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path target = path;
  target += ".damaged-" + std::to_string(stamp);
  for (int n = 1; fs::exists(target); ++n) {
    target = path;
    target += ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(path, target, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path companion = path;
    companion += suffix;
    fs::path companionTarget = target;
    companionTarget += suffix;
    if (fs::exists(companion)) fs::rename(companion, companionTarget, ec);
  }
  return target;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& path) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  fs::path setAside;
  if (fs::exists(path) && !ExistingFileIsSound(path)) {
    setAside = MoveAside(path);
    log::Warn("profile {} is damaged; kept it as {} and started a fresh profile", path.string(), setAside.string());
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    log::Error("cannot open profile {}: {}", path.string(), db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, path, setAside));
  store->Exec("PRAGMA journal_mode=WAL");
  store->Exec("PRAGMA synchronous=FULL");
  store->Exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
  return store;
}

SqliteStore::SqliteStore(sqlite3* db, fs::path path, fs::path setAside)
    : db_(db), path_(std::move(path)), setAside_(std::move(setAside)) {}

SqliteStore::~SqliteStore() { sqlite3_close(db_); }

void SqliteStore::Exec(const char* sql) const {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    log::Error("profile {}: {} failed: {}", path_.string(), sql, error ? error : "?");
  }
  sqlite3_free(error);
}

bool SqliteStore::Read(std::string_view key, Row& row) const {
  Statement q(db_, "SELECT kind, value FROM kv WHERE key = ?1");
  if (!q) return false;
  q.BindText(1, key);
  if (sqlite3_step(q.get()) != SQLITE_ROW) return false;
  row.kind = static_cast<Kind>(sqlite3_column_int(q.get(), 0));
  row.integer = sqlite3_column_int64(q.get(), 1);
  row.real = sqlite3_column_double(q.get(), 1);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 1));
  row.text = text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(q.get(), 1))) : std::string();
  return true;
}

void SqliteStore::Write(std::string_view key, Kind kind, const void* value) {
  Statement q(db_,
              "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  if (!q) {
    log::Error("profile {}: cannot write '{}': {}", path_.string(), key, sqlite3_errmsg(db_));
    return;
  }
  q.BindText(1, key);
  sqlite3_bind_int(q.get(), 2, static_cast<int>(kind));
  switch (kind) {
    case Kind::Int: sqlite3_bind_int(q.get(), 3, *static_cast<const int*>(value)); break;
    case Kind::Float: sqlite3_bind_double(q.get(), 3, *static_cast<const float*>(value)); break;
    case Kind::String: q.BindText(3, *static_cast<const std::string_view*>(value)); break;
  }
  if (sqlite3_step(q.get()) != SQLITE_DONE)
    log::Error("profile {}: cannot write '{}': {}", path_.string(), key, sqlite3_errmsg(db_));
}

bool SqliteStore::Has(std::string_view key) const {
  Row row;
  return Read(key, row);
}

int SqliteStore::ReadInt(std::string_view key, int defaultValue) const {
  Row row;
  return Read(key, row) && row.kind == Kind::Int ? static_cast<int>(row.integer) : defaultValue;
}

float SqliteStore::ReadFloat(std::string_view key, float defaultValue) const {
  Row row;
  return Read(key, row) && row.kind == Kind::Float ? static_cast<float>(row.real) : defaultValue;
}

std::string SqliteStore::ReadString(std::string_view key, std::string_view defaultValue) const {
  Row row;
  return Read(key, row) && row.kind == Kind::String ? row.text : std::string(defaultValue);
}

void SqliteStore::WriteInt(std::string_view key, int value) { Write(key, Kind::Int, &value); }
void SqliteStore::WriteFloat(std::string_view key, float value) { Write(key, Kind::Float, &value); }
void SqliteStore::WriteString(std::string_view key, std::string_view value) { Write(key, Kind::String, &value); }

void SqliteStore::Delete(std::string_view key) {
  Statement q(db_, "DELETE FROM kv WHERE key = ?1");
  if (!q) return;
  q.BindText(1, key);
  sqlite3_step(q.get());
}

void SqliteStore::Wipe() { Exec("DELETE FROM kv"); }

fs::path ProfileDirectory(const std::string& overrideDir) {
  if (!overrideDir.empty()) return overrideDir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "hoopduel";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/hoopduel";
  return fs::current_path() / "hoopduel-profile";
}

}  // namespace engine
