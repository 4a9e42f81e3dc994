#include "engine/store/sqlite_store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {
namespace fs = std::filesystem;
using Row = SqliteStore::Row;
using Kind = SqliteStore::Kind;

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

template <class T>
void AppendBytes(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Every row of the table exactly as stored (a real by its bits), in key order: what two files are compared by.
std::vector<std::string> StoredRows(sqlite3* db) {
  std::vector<std::string> rows;
  Statement q(db, "SELECT key, kind, value FROM kv ORDER BY key");
  while (q && sqlite3_step(q.get()) == SQLITE_ROW) {
    std::string row;
    for (int column = 0; column < 3; ++column) {
      const int type = sqlite3_column_type(q.get(), column);
      row += static_cast<char>(type);
      if (type == SQLITE_INTEGER) {
        AppendBytes(row, sqlite3_column_int64(q.get(), column));
      } else if (type == SQLITE_FLOAT) {
        AppendBytes(row, sqlite3_column_double(q.get(), column));
      } else {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(q.get(), column));
        const int size = sqlite3_column_bytes(q.get(), column);
        AppendBytes(row, size);
        if (bytes) row.append(bytes, static_cast<std::size_t>(size));
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Another program holds the file: wait and ask again, never take it for damage.
bool IsBusy(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

enum class FileState { Sound, Busy, Damaged, Unreadable };

// The full check: every page, every row and every index entry against its table (a quick check skips the last).
FileState IntegrityCheck(sqlite3* db, std::string* finding = nullptr) {
  Statement check(db, "PRAGMA integrity_check(1)");
  const int rc = check ? sqlite3_step(check.get()) : sqlite3_errcode(db);
  if (IsBusy(rc)) return FileState::Busy;
  if (rc == SQLITE_ROW) {
    const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    const std::string_view said = answer ? answer : "no answer";
    if (finding) *finding = said;
    return said == "ok" ? FileState::Sound : FileState::Damaged;
  }
  if (finding) *finding = sqlite3_errmsg(db);
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_IOERR ? FileState::Damaged
                                                                                          : FileState::Unreadable;
}

// Opens an existing profile and checks it, waiting out another program's lock a few times. A sound file's
// connection goes to `sound` when asked for (opening a profile twice, its journal made and removed in between,
// took a good part of the start), else it is closed.
FileState CheckExistingFile(const fs::path& path, const StoreTimings& timings, std::string& detail,
                            int flags = SQLITE_OPEN_READWRITE, sqlite3** sound = nullptr) {
  FileState state = FileState::Busy;
  for (int attempt = 0; attempt < timings.attempts && state == FileState::Busy; ++attempt) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db, static_cast<int>(timings.busyTimeout.count()));
      state = IntegrityCheck(db, &detail);
    } else {
      state = IsBusy(rc) ? FileState::Busy : FileState::Unreadable;
      detail = db ? sqlite3_errmsg(db) : "out of memory";
    }
    if (state == FileState::Sound && sound) *sound = db;
    else sqlite3_close(db);
  }
  return state;
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path named = path;
  named += suffix;
  return named;
}

// The rolling good copies beside the profile, newest first: profile.db.good-1, -2, -3.
fs::path GoodCopy(const fs::path& path, int age) { return WithSuffix(path, ".good-" + std::to_string(age)); }

// The newest good copy that still passes the full check, if any.
std::optional<fs::path> NewestSoundCopy(const fs::path& path) {
  for (int age = 1; age <= kGoodCopies; ++age) {
    const fs::path copy = GoodCopy(path, age);
    std::error_code ec;
    std::string detail;
    if (!fs::is_regular_file(copy, ec)) continue;
    if (CheckExistingFile(copy, {std::chrono::milliseconds(0), 1}, detail, SQLITE_OPEN_READONLY) ==
        FileState::Sound)
      return copy;
    log::Warn("profile copy {} fails its check too ({}); passed over", copy.string(), detail);
  }
  return std::nullopt;
}

// The file clock's epoch is its own; the browser build's C++ library has no file_clock::to_sys, so the time is
// carried over as its distance from now on both clocks.
std::string LocalTime(fs::file_time_type when) {
  const auto since =
      std::chrono::duration_cast<std::chrono::system_clock::duration>(when - fs::file_time_type::clock::now());
  const auto stamp = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + since);
  std::tm local{};
  localtime_r(&stamp, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// One copy of the game per profile: an advisory lock on a file beside it, freed by the system even when the
// holder is killed. -1 when another copy keeps it for the whole wait; no lock file at all is not a reason to stop.
int HoldProfileLock(const fs::path& path, const StoreTimings& timings, bool& inUse) {
  fs::path lockPath = path;
  lockPath += ".lock";
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  inUse = false;
  if (fd < 0) return -1;
  const auto giveUp = std::chrono::steady_clock::now() + timings.busyTimeout;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= giveUp) {
      inUse = errno == EWOULDBLOCK;
      ::close(fd);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return fd;
}

// Moves the damaged file (and its WAL companions) next to itself under a new name; returns that name, or
// nothing with `error` set when the file could not be moved.
std::optional<fs::path> MoveAside(const fs::path& path, std::error_code& error) {
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path target = path;
  target += ".damaged-" + std::to_string(stamp);
  std::error_code probe;  // a name the system refuses is the rename's to report
  for (int n = 1; fs::exists(target, probe); ++n) {
    target = path;
    target += ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
  }
  fs::rename(path, target, error);
  if (error) return std::nullopt;
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path companion = path;
    companion += suffix;
    fs::path companionTarget = target;
    companionTarget += suffix;
    std::error_code ignored;  // a companion left behind belongs to no database once the main file is gone
    if (fs::exists(companion, ignored)) fs::rename(companion, companionTarget, ignored);
  }
  return target;
}

// Puts the newest good copy in the damaged profile's place (already moved aside to `setAside`); returns what
// the player is told.
std::string RestoreNewestCopy(const fs::path& path, const std::string& detail, const fs::path& setAside) {
  const std::string kept = fmt::format("Your profile was damaged ({}). It is kept as {}.", detail, setAside.string());
  std::error_code ec;
  if (const auto copy = NewestSoundCopy(path)) {
    if (fs::copy_file(*copy, path, ec)) {
      const std::string notice = kept + fmt::format(" Restored the copy saved {}.", LocalTime(fs::last_write_time(*copy, ec)));
      log::Warn("{}", notice);
      return notice;
    }
    log::Error("could not restore {} over {}: {}", copy->string(), path.string(), ec.message());
  }
  const std::string notice = kept + " No good copy was left: a new profile starts.";
  log::Warn("{}", notice);
  return notice;
}

// What a file that is there but no plain file is, for the message that refuses it.
std::string NotAFile(const fs::path& path) {
  std::error_code ec;
  const fs::file_status linked = fs::symlink_status(path, ec);
  const fs::file_status target = fs::status(path, ec);
  if (fs::is_symlink(linked) && !fs::exists(target)) return "a link to nothing";
  if (fs::is_directory(target)) return "a folder";
  if (fs::is_fifo(target)) return "a pipe";
  if (fs::is_character_file(target) || fs::is_block_file(target)) return "a device";
  if (fs::is_socket(target)) return "a socket";
  return {};
}

std::string Why(int error) { return std::error_code(error, std::generic_category()).message(); }

// Whether the profile at `path` can be used at all, before anything is opened: Unusable (with why) when it cannot
// be read, ReadOnly when it can be read but not written, None when both.
StoreOpenFailure CheckAccess(const fs::path& path) {
  using Reason = StoreOpenFailure::Reason;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code ec;
  if (fs::exists(folder, ec) && !fs::is_directory(folder, ec))
    return {Reason::Unusable, fmt::format("the profile folder {} is not a folder", folder.string())};
  if (!fs::create_directories(folder, ec) && ec)
    return {Reason::ReadOnly, fmt::format("cannot make the profile folder {}: {}", folder.string(), ec.message())};
  const fs::path lock = WithSuffix(path, ".lock");
  if (fs::exists(fs::symlink_status(lock, ec)) && !fs::is_regular_file(lock, ec))
    return {Reason::Unusable, fmt::format("the profile lock {} is not a file but {}", lock.string(), NotAFile(lock))};
  const bool present = fs::exists(fs::symlink_status(path, ec));
  if (present && !fs::is_regular_file(path, ec))
    return {Reason::Unusable, fmt::format("the profile {} is not a file but {}; left as it is", path.string(),
                                          NotAFile(path))};
  if (present && ::access(path.c_str(), R_OK) != 0)
    return {Reason::Unusable, fmt::format("cannot read the profile {}: {}; left as it is", path.string(), Why(errno))};
  if (present && ::access(path.c_str(), W_OK) != 0)
    return {Reason::ReadOnly, fmt::format("cannot write the profile {}: {}", path.string(), Why(errno))};
  if (::access(folder.c_str(), W_OK) != 0)
    return {Reason::ReadOnly, fmt::format("cannot write in the profile folder {}: {}", folder.string(), Why(errno))};
  return {};
}

// A row's kind as long as its value is one: a NULL, a blob or text where a number belongs reads as nothing.
Kind KindOf(int stored, int valueType) {
  switch (static_cast<Kind>(stored)) {
    case Kind::Int: return valueType == SQLITE_INTEGER ? Kind::Int : Kind::Unreadable;
    case Kind::Float: return valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER ? Kind::Float : Kind::Unreadable;
    case Kind::String: return valueType == SQLITE_TEXT ? Kind::String : Kind::Unreadable;
    default: return Kind::Unreadable;
  }
}

std::unique_ptr<SqliteStore> Fail(StoreOpenFailure& why, StoreOpenFailure::Reason reason, std::string message) {
  why.reason = reason;
  why.message = std::move(message);
  // A profile in use is the caller's to tell the player; anything else is worth a line in the log.
  if (reason != StoreOpenFailure::Reason::InUse) log::Error("{}", why.message);
  return nullptr;
}

}  // namespace

std::optional<KeyValueStore::Entries> ReadProfileCopy(const fs::path& path, std::string& error) {
  const fs::path scratch = fs::temp_directory_path() / ("hoopduel-read-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(scratch, ec);
  fs::create_directories(scratch, ec);
  for (const char* suffix : {"", "-wal"}) {
    const fs::path copy = WithSuffix(scratch / "profile.db", suffix);
    if (fs::exists(WithSuffix(path, suffix), ec) && fs::copy_file(WithSuffix(path, suffix), copy, ec))
      fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, ec);  // the copy is ours to open
    if (ec) break;
  }
  std::optional<KeyValueStore::Entries> entries;
  StoreOpenFailure failure;
  if (ec) error = ec.message();
  else if (auto copy = SqliteStore::Open(scratch / "profile.db", &failure); copy && copy->SetAside().empty())
    entries = copy->ReadAllEntries();
  else error = failure.message.empty() ? "it is damaged" : failure.message;
  fs::remove_all(scratch, ec);
  return entries;
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& path, StoreOpenFailure* failure,
                                               StoreTimings timings, StartCopy startCopy) {
  StoreOpenFailure ignored;
  StoreOpenFailure& why = failure ? *failure : ignored;
  why = {};
  using Reason = StoreOpenFailure::Reason;
  if (StoreOpenFailure access = CheckAccess(path); access.reason == Reason::Unusable) {
    return Fail(why, access.reason, std::move(access.message));
  } else if (access.reason == Reason::ReadOnly) {
    std::string error;
    if (fs::exists(path)) why.readOnly = ReadProfileCopy(path, error);
    if (!error.empty()) access.message += fmt::format(", and it cannot be read either ({})", error);
    return Fail(why, access.reason, std::move(access.message));
  }
  std::error_code ec;
  bool inUse = false;
  const int lockFd = HoldProfileLock(path, timings, inUse);
  if (inUse)
    return Fail(why, Reason::InUse, fmt::format("this profile is in use by another Hoop Duel: {}", path.string()));
  // From here every way out without a store gives the lock back.
  auto release = [lockFd] { if (lockFd >= 0) ::close(lockFd); };

  fs::path setAside;
  std::string notice;
  sqlite3* db = nullptr;
  if (fs::exists(path, ec)) {
    std::string detail;
    switch (CheckExistingFile(path, timings, detail, SQLITE_OPEN_READWRITE, &db)) {
      case FileState::Sound: break;
      case FileState::Busy:
        release();
        return Fail(why, Reason::InUse,
                    fmt::format("this profile is locked by another program: {} ({})", path.string(), detail));
      case FileState::Unreadable:
        release();
        return Fail(why, Reason::Unusable, fmt::format("cannot open profile {}: {}", path.string(), detail));
      case FileState::Damaged:
        if (auto moved = MoveAside(path, ec)) {
          setAside = *moved;
          notice = RestoreNewestCopy(path, detail, setAside);
        } else {
          release();
          return Fail(why, Reason::Unusable,
                      fmt::format("profile {} is damaged ({}) and could not be moved aside ({}); left it as it is",
                                  path.string(), detail, ec.message()));
        }
    }
  }
  if (!db && sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    const std::string detail = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    release();
    return Fail(why, Reason::Unusable, fmt::format("cannot open profile {}: {}", path.string(), detail));
  }
  sqlite3_busy_timeout(db, static_cast<int>(timings.busyTimeout.count()));
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, lockFd, path, setAside, timings));
  store->notice_ = std::move(notice);
  const bool ready = store->Exec("PRAGMA journal_mode=WAL") && store->Exec("PRAGMA synchronous=FULL") &&
                     store->Exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
  if (!ready) return Fail(why, Reason::Unusable, fmt::format("cannot prepare profile {}", path.string()));
  store->startCopyOwed_ = true;
  if (startCopy == StartCopy::AtOpen) store->TakeStartCopy();
  return store;
}

SqliteStore::SqliteStore(sqlite3* db, int lockFd, fs::path path, fs::path setAside, StoreTimings timings)
    : db_(db), lockFd_(lockFd), path_(std::move(path)), setAside_(std::move(setAside)), timings_(timings) {}

SqliteStore::~SqliteStore() {
  RetryUnsaved();
  if (writesSinceCopy_ > 0) TakeGoodCopy();
  for (const auto& [key, row] : unsaved_)
    log::Error("profile {}: the change to '{}' never reached the file: it stayed locked", path_.string(), key);
  sqlite3_close(db_);
  if (lockFd_ >= 0) ::close(lockFd_);
}

void SqliteStore::TakeStartCopy() {
  if (std::exchange(startCopyOwed_, false) && !NewestCopyHoldsTheSame()) TakeGoodCopy();
}

// A session that changed nothing closed without a copy, and the newest copy still holds the profile as found:
// another copy of it would only push an older, different one out.
bool SqliteStore::NewestCopyHoldsTheSame() const {
  const fs::path newest = GoodCopy(path_, 1);
  std::error_code ec;
  if (!fs::is_regular_file(newest, ec)) return false;
  sqlite3* copy = nullptr;
  const bool same = sqlite3_open_v2(newest.c_str(), &copy, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                    StoredRows(copy) == StoredRows(db_);
  sqlite3_close(copy);
  return same;
}

// A copy through SQLite's online backup, kept only when it passes the full check itself; the older copies move
// one place down and the oldest goes.
void SqliteStore::TakeGoodCopy() {
  const fs::path fresh = WithSuffix(path_, ".good-new");
  sqlite3* target = nullptr;
  bool ok = sqlite3_open_v2(fresh.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_, "main");
    ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    // A copy in the rollback-journal mode is one file, whole on its own.
    ok = ok && sqlite3_exec(target, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && IntegrityCheck(target) == FileState::Sound;
  }
  sqlite3_close(target);
  std::error_code ec;
  if (!ok) {
    log::Warn("profile {}: could not take a good copy this time; the older ones are kept", path_.string());
    fs::remove(fresh, ec);
    return;
  }
  fs::remove(GoodCopy(path_, kGoodCopies), ec);
  for (int age = kGoodCopies - 1; age >= 1; --age) fs::rename(GoodCopy(path_, age), GoodCopy(path_, age + 1), ec);
  fs::rename(fresh, GoodCopy(path_, 1), ec);
  if (ec) log::Warn("profile {}: good copy not put in place: {}", path_.string(), ec.message());
  writesSinceCopy_ = 0;
}

bool SqliteStore::Exec(const char* sql) const {
  char* error = nullptr;
  const bool ok = sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK;
  if (!ok) log::Error("profile {}: {} failed: {}", path_.string(), sql, error ? error : "?");
  sqlite3_free(error);
  return ok;
}

namespace {

// The row a statement stands on, its kind in column `at` and its value in the next.
Row RowAt(sqlite3_stmt* q, int at) {
  Row row;
  row.kind = KindOf(sqlite3_column_int(q, at), sqlite3_column_type(q, at + 1));
  row.integer = sqlite3_column_int64(q, at + 1);
  row.real = sqlite3_column_double(q, at + 1);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q, at + 1));
  row.text = text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(q, at + 1))) : std::string();
  return row;
}

}  // namespace

std::optional<Row> SqliteStore::Read(std::string_view key) const {
  if (auto it = unsaved_.find(key); it != unsaved_.end()) return it->second;
  Statement q(db_, "SELECT kind, value FROM kv WHERE key = ?1");
  if (!q) return std::nullopt;
  q.BindText(1, key);
  if (sqlite3_step(q.get()) != SQLITE_ROW) return std::nullopt;
  return RowAt(q.get(), 0);
}

std::map<std::string, Row, std::less<>> SqliteStore::Rows() const {
  std::map<std::string, Row, std::less<>> rows;
  Statement q(db_, "SELECT key, kind, value FROM kv");
  while (q && sqlite3_step(q.get()) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
    rows.insert_or_assign(key ? key : "", RowAt(q.get(), 1));
  }
  for (const auto& [key, row] : unsaved_) {
    if (row) rows.insert_or_assign(key, *row);
    else rows.erase(key);
  }
  return rows;
}

// Each write is one statement and so its own committed transaction: a kill leaves the old value or the new one.
bool SqliteStore::TryStore(const std::string& key, const std::optional<Row>& row) {
  Statement q(db_, row ? "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"
                       : "DELETE FROM kv WHERE key = ?1");
  int rc = q ? SQLITE_OK : sqlite3_errcode(db_);
  if (q) {
    q.BindText(1, key);
    if (row) {
      sqlite3_bind_int(q.get(), 2, static_cast<int>(row->kind));
      switch (row->kind) {
        case Kind::Int: sqlite3_bind_int64(q.get(), 3, row->integer); break;
        case Kind::Float: sqlite3_bind_double(q.get(), 3, row->real); break;
        case Kind::String: q.BindText(3, row->text); break;
        case Kind::Unreadable: break;
      }
    }
    // The busy timeout waits inside each step; a lock that outlasts it is asked again a few times.
    for (int attempt = 0; attempt < timings_.attempts; ++attempt) {
      rc = sqlite3_step(q.get());
      if (!IsBusy(rc)) break;
      sqlite3_reset(q.get());
    }
  }
  if (rc == SQLITE_DONE) return true;
  log::Error("profile {}: could not save '{}' ({}); it is kept and tried again with the next change",
             path_.string(), key, sqlite3_errmsg(db_));
  return false;
}

void SqliteStore::RetryUnsaved() {
  while (!unsaved_.empty()) {
    auto first = unsaved_.begin();
    if (!TryStore(first->first, first->second)) return;
    unsaved_.erase(first);
  }
}

void SqliteStore::Store(std::string_view key, std::optional<Row> row) {
  RetryUnsaved();
  // While older changes still wait, the lock is known to be there: queue this one behind them.
  if (unsaved_.empty() && TryStore(std::string(key), row)) {
    if (++writesSinceCopy_ >= timings_.goodCopyEvery) TakeGoodCopy();
    return;
  }
  unsaved_.insert_or_assign(std::string(key), std::move(row));
}

bool SqliteStore::Has(std::string_view key) const { return Read(key).has_value(); }

int SqliteStore::ReadInt(std::string_view key, int defaultValue) const {
  const auto row = Read(key);
  const bool fits = row && row->kind == Kind::Int && row->integer >= std::numeric_limits<int>::min() &&
                    row->integer <= std::numeric_limits<int>::max();
  return fits ? static_cast<int>(row->integer) : defaultValue;
}

float SqliteStore::ReadFloat(std::string_view key, float defaultValue) const {
  const auto row = Read(key);
  return row && row->kind == Kind::Float ? static_cast<float>(row->real) : defaultValue;
}

std::string SqliteStore::ReadString(std::string_view key, std::string_view defaultValue) const {
  const auto row = Read(key);
  return row && row->kind == Kind::String ? row->text : std::string(defaultValue);
}

void SqliteStore::WriteInt(std::string_view key, int value) { Store(key, Row{Kind::Int, value, 0, {}}); }
void SqliteStore::WriteFloat(std::string_view key, float value) { Store(key, Row{Kind::Float, 0, value, {}}); }
void SqliteStore::WriteString(std::string_view key, std::string_view value) {
  Store(key, Row{Kind::String, 0, 0, std::string(value)});
}
void SqliteStore::Delete(std::string_view key) { Store(key, std::nullopt); }

bool SqliteStore::Flush() {
  RetryUnsaved();
  return unsaved_.empty();
}

SqliteStore::Contents SqliteStore::ReadContents() const {
  Contents contents;
  for (auto& [key, row] : Rows()) {
    switch (row.kind) {
      case Kind::Int: contents.entries.emplace(key, static_cast<int>(row.integer)); break;
      case Kind::Float: contents.entries.emplace(key, static_cast<float>(row.real)); break;
      case Kind::String: contents.entries.emplace(key, std::move(row.text)); break;
      case Kind::Unreadable: contents.unreadable.push_back(key); break;
    }
  }
  return contents;
}

KeyValueStore::Entries SqliteStore::ReadAll() const { return ReadContents().entries; }

// The row moves under its new key as it is, bytes and all; a change still waiting for the lock moves with it.
void SqliteStore::Rename(std::string_view from, const std::string& to) {
  RetryUnsaved();
  if (unsaved_.empty()) {
    Statement q(db_, "UPDATE kv SET key = ?2 WHERE key = ?1");
    if (q) {
      q.BindText(1, from);
      q.BindText(2, to);
      if (sqlite3_step(q.get()) == SQLITE_DONE) return;
    }
  }
  Store(to, Read(from));
  Store(from, std::nullopt);
}

void SqliteStore::Wipe() {
  unsaved_.clear();
  Exec("DELETE FROM kv");
}

fs::path ProfileDirectory(const std::string& overrideDir) {
  if (!overrideDir.empty()) return overrideDir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "hoopduel";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/hoopduel";
  return fs::current_path() / "hoopduel-profile";
}

}  // namespace engine
