// QueuedStore: the profile for the frame loop. Reads come from a copy in memory and writes join a queue that a
// writer thread hands, in order, to the store on disk, so no frame waits for the disk or for another program's
// lock. Closing it waits until every queued write has landed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "engine/store/key_value_store.hpp"
#include "engine/store/sqlite_store.hpp"

namespace engine {

class QueuedStore final : public KeyValueStore {
 public:
  // `closeWait` bounds how long closing waits for a lock before it gives the waiting writes up, with a log line.
  explicit QueuedStore(std::unique_ptr<SqliteStore> disk, std::chrono::seconds closeWait = std::chrono::seconds(60));
  ~QueuedStore() override;

  // Writes not yet on disk: queued, or tried and kept out by a lock.
  std::size_t Pending() const;
  // Writes on disk so far, counted in the order they were made: the first Landed() writes are all there.
  std::size_t Landed() const;

 private:
  using Write = std::function<void(SqliteStore&)>;

  bool Has(std::string_view key) const override;
  int ReadInt(std::string_view key, int fallback) const override { return Get<int>(key, fallback); }
  float ReadFloat(std::string_view key, float fallback) const override { return Get<float>(key, fallback); }
  std::string ReadString(std::string_view key, std::string_view fallback) const override {
    return Get<std::string>(key, std::string(fallback));
  }
  void WriteInt(std::string_view key, int value) override;
  void WriteFloat(std::string_view key, float value) override;
  void WriteString(std::string_view key, std::string_view value) override;
  void Delete(std::string_view key) override;
  void Wipe() override;
  Entries ReadAll() const override { return values_; }
  void Rename(std::string_view from, const std::string& to) override;

  template <class T>
  T Get(std::string_view key, T fallback) const {
    auto it = values_.find(key);
    const T* v = it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    return v ? *v : fallback;
  }
  void Set(std::string_view key, Value value, Write write);
  void Enqueue(Write write);
  void WriterLoop();

  // Only the frame loop's thread touches these two.
  Entries values_;
  std::set<std::string, std::less<>> unreadable_;  // keys that are there but hold nothing readable

  std::unique_ptr<SqliteStore> disk_;  // only the writer touches it once the thread runs
  std::chrono::seconds closeWait_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Write> queue_;
  std::size_t held_ = 0;  // writes the disk store keeps for a lock to go
  std::size_t handed_ = 0;  // writes handed to the disk store
  bool busy_ = false;     // the writer is handing a new write over
  bool closing_ = false;
  std::thread writer_;
};

}  // namespace engine
