// The player's profile on disk: a SQLite database (WAL, synchronous FULL) with one row per key. A file that
// will not open or fails its quick check is moved aside, kept, and replaced by a fresh empty profile.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/key_value_store.hpp"

struct sqlite3;

namespace engine {

class SqliteStore final : public KeyValueStore {
 public:
  // Opens (or creates) the database at `path`; null only when not even a fresh file can be made there.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path);
  ~SqliteStore() override;

  const std::filesystem::path& Path() const { return path_; }
  // Where a damaged profile was put aside when this one was opened; empty if none was.
  const std::filesystem::path& SetAside() const { return setAside_; }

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

  SqliteStore(sqlite3* db, std::filesystem::path path, std::filesystem::path setAside);
  enum class Kind { Int = 1, Float = 2, String = 3 };
  struct Row;
  bool Read(std::string_view key, Row& row) const;
  void Write(std::string_view key, Kind kind, const void* value);
  void Exec(const char* sql) const;

  sqlite3* db_;
  std::filesystem::path path_;
  std::filesystem::path setAside_;
};

// The profile folder: --profile DIR if given, else $XDG_DATA_HOME/hoopduel, else ~/.local/share/hoopduel.
std::filesystem::path ProfileDirectory(const std::string& overrideDir);

}  // namespace engine
