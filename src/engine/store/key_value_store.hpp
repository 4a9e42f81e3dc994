// The persistent key-value store the game keeps its profile in: ints, floats and strings by key. A read of a
// missing key, or of a key holding another type (or a value no int, float or string can hold), returns the
// default. Every write is durable when it returns.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class KeyValueStore {
 public:
  using Value = std::variant<int, float, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;

  virtual ~KeyValueStore() = default;

  bool HasKey(std::string_view key) const { return Has(key); }
  int GetInt(std::string_view key, int defaultValue = 0) const { return ReadInt(key, defaultValue); }
  float GetFloat(std::string_view key, float defaultValue = 0) const { return ReadFloat(key, defaultValue); }
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const {
    return ReadString(key, defaultValue);
  }
  void SetInt(std::string_view key, int value) { WriteInt(key, value); }
  void SetFloat(std::string_view key, float value) { WriteFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) { WriteString(key, value); }
  void DeleteKey(std::string_view key) { Delete(key); }
  void DeleteAll() { Wipe(); }
  // Writes are already durable; kept so callers can say where a batch of changes ends.
  void Save() {}
  // Every key with its value, in key order (what a replay starts from).
  Entries ReadAllEntries() const { return ReadAll(); }
  // Moves whatever the key holds, as it is, to a key of its own that nothing uses ("Key_Coins.unread-1"), where
  // nothing overwrites it; returns that key.
  std::string KeepAside(std::string_view key) {
    std::string aside;
    for (int n = 1; aside.empty() || Has(aside); ++n) aside = std::string(key) + ".unread-" + std::to_string(n);
    Rename(key, aside);
    return aside;
  }

 private:
  virtual bool Has(std::string_view key) const = 0;
  virtual int ReadInt(std::string_view key, int fallback) const = 0;
  virtual float ReadFloat(std::string_view key, float fallback) const = 0;
  virtual std::string ReadString(std::string_view key, std::string_view fallback) const = 0;
  virtual void WriteInt(std::string_view key, int value) = 0;
  virtual void WriteFloat(std::string_view key, float value) = 0;
  virtual void WriteString(std::string_view key, std::string_view value) = 0;
  virtual void Delete(std::string_view key) = 0;
  virtual void Wipe() = 0;
  virtual Entries ReadAll() const = 0;
  virtual void Rename(std::string_view from, const std::string& to) = 0;
};

// Lives in memory only: tests, and the fallback when no profile folder can be written.
class MemoryStore final : public KeyValueStore {
 public:
  explicit MemoryStore(Entries entries = {}) : values_(std::move(entries)) {}

 private:
  bool Has(std::string_view key) const override { return values_.contains(std::string(key)); }
  int ReadInt(std::string_view key, int fallback) const override { return Get<int>(key, fallback); }
  float ReadFloat(std::string_view key, float fallback) const override { return Get<float>(key, fallback); }
  std::string ReadString(std::string_view key, std::string_view fallback) const override {
    return Get<std::string>(key, std::string(fallback));
  }
  void WriteInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
  void WriteFloat(std::string_view key, float value) override { values_[std::string(key)] = value; }
  void WriteString(std::string_view key, std::string_view value) override {
    values_[std::string(key)] = std::string(value);
  }
  void Delete(std::string_view key) override { values_.erase(std::string(key)); }
  void Wipe() override { values_.clear(); }
  Entries ReadAll() const override { return values_; }
  void Rename(std::string_view from, const std::string& to) override {
    if (auto node = values_.extract(std::string(from))) {
      node.key() = to;
      values_.insert(std::move(node));
    }
  }

  template <class T>
  T Get(std::string_view key, T fallback) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return fallback;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : fallback;
  }
  Entries values_;
};

}  // namespace engine
