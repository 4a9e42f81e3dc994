#include "engine/store/queued_store.hpp"

#include <iterator>

#include "engine/core/log.hpp"

namespace engine {

QueuedStore::QueuedStore(std::unique_ptr<SqliteStore> disk, std::chrono::seconds closeWait)
    : disk_(std::move(disk)), closeWait_(closeWait) {
  SqliteStore::Contents found = disk_->ReadContents();
  values_ = std::move(found.entries);
  unreadable_.insert(std::make_move_iterator(found.unreadable.begin()), std::make_move_iterator(found.unreadable.end()));
  writer_ = std::thread([this] { WriterLoop(); });
}

QueuedStore::~QueuedStore() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  writer_.join();
  if (const std::size_t lost = queue_.size() + held_; lost > 0)
    log::Error("profile {}: {} changes never reached the file: it stayed locked for {} s after the game closed",
               disk_->Path().string(), lost, closeWait_.count());
}

std::size_t QueuedStore::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size() + held_ + (busy_ ? 1 : 0);
}

std::size_t QueuedStore::Landed() const {
  std::lock_guard lock(mutex_);
  return handed_ - held_ - (busy_ ? 1 : 0);
}

// One write at a time, in the order they came. While the disk store holds one back for a lock, nothing else is
// handed over, so the file never has a later change without an earlier one.
void QueuedStore::WriterLoop() {
  disk_->TakeStartCopy();  // before the first write lands, so it holds the profile as it was found
  std::unique_lock lock(mutex_);
  std::chrono::steady_clock::time_point giveUp = std::chrono::steady_clock::time_point::max();
  for (;;) {
    if (closing_ && giveUp == std::chrono::steady_clock::time_point::max())
      giveUp = std::chrono::steady_clock::now() + closeWait_;
    if (held_ == 0 && queue_.empty() && closing_) return;
    if (held_ == 0 && queue_.empty()) {
      wake_.wait(lock, [this] { return !queue_.empty() || closing_; });
      continue;
    }
    if (held_ > 0 && std::chrono::steady_clock::now() >= giveUp) return;
    Write write;
    if (held_ == 0) {
      write = std::move(queue_.front());
      queue_.pop_front();
      ++handed_;
    }
    busy_ = static_cast<bool>(write);  // a retry is already counted in held_
    lock.unlock();
    if (write) write(*disk_);
    else disk_->Flush();
    const std::size_t held = disk_->UnsavedCount();
    lock.lock();
    busy_ = false;
    held_ = held;
    // A lock that outlasted the disk store's own wait: ask again a little later.
    if (held_ > 0) wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return closing_; });
  }
}

void QueuedStore::Enqueue(Write write) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(write));
  }
  wake_.notify_all();
}

bool QueuedStore::Has(std::string_view key) const { return values_.contains(key) || unreadable_.contains(key); }

void QueuedStore::Set(std::string_view key, Value value, Write write) {
  // The same value again (a setting saved as it was) is already on disk or on its way there.
  if (auto it = values_.find(key); it != values_.end() && it->second == value) return;
  values_.insert_or_assign(std::string(key), std::move(value));
  if (auto it = unreadable_.find(key); it != unreadable_.end()) unreadable_.erase(it);
  Enqueue(std::move(write));
}

void QueuedStore::WriteInt(std::string_view key, int value) {
  Set(key, value, [key = std::string(key), value](SqliteStore& d) { d.SetInt(key, value); });
}

void QueuedStore::WriteFloat(std::string_view key, float value) {
  Set(key, value, [key = std::string(key), value](SqliteStore& d) { d.SetFloat(key, value); });
}

void QueuedStore::WriteString(std::string_view key, std::string_view value) {
  Set(key, std::string(value), [key = std::string(key), value = std::string(value)](SqliteStore& d) {
    d.SetString(key, value);
  });
}

void QueuedStore::Delete(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  if (auto it = unreadable_.find(key); it != unreadable_.end()) unreadable_.erase(it);
  Enqueue([key = std::string(key)](SqliteStore& d) { d.DeleteKey(key); });
}

void QueuedStore::Wipe() {
  values_.clear();
  unreadable_.clear();
  Enqueue([](SqliteStore& d) { d.DeleteAll(); });
}

// The disk store picks the same free key: by then it holds what this copy holds.
void QueuedStore::Rename(std::string_view from, const std::string& to) {
  if (auto it = values_.find(from); it != values_.end()) {
    auto node = values_.extract(it);
    node.key() = to;
    values_.insert(std::move(node));
  } else if (auto it = unreadable_.find(from); it != unreadable_.end()) {
    unreadable_.erase(it);
    unreadable_.insert(to);
  }
  Enqueue([from = std::string(from)](SqliteStore& d) { d.KeepAside(from); });
}

}  // namespace engine
