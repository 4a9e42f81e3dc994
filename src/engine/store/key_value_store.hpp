// The persistent key-value store the game keeps its profile in: ints, floats and strings by key. A read of a
// missing key, or of a key holding another type, returns the default. Every write is durable when it returns.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Writes are already durable; kept so callers can say where a batch of changes ends.
  virtual void Save() {}
};

// Lives in memory only: tests, and the fallback when no profile folder can be written.
class MemoryStore final : public KeyValueStore {
 public:
  bool HasKey(std::string_view key) const override { return values_.contains(std::string(key)); }
  int GetInt(std::string_view key, int defaultValue) const override { return Get<int>(key, defaultValue); }
  float GetFloat(std::string_view key, float defaultValue) const override { return Get<float>(key, defaultValue); }
  std::string GetString(std::string_view key, std::string_view defaultValue) const override {
    return Get<std::string>(key, std::string(defaultValue));
  }
  void SetInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
  void SetFloat(std::string_view key, float value) override { values_[std::string(key)] = value; }
  void SetString(std::string_view key, std::string_view value) override {
    values_[std::string(key)] = std::string(value);
  }
  void DeleteKey(std::string_view key) override { values_.erase(std::string(key)); }
  void DeleteAll() override { values_.clear(); }

 private:
  template <class T>
  T Get(std::string_view key, T fallback) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return fallback;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : fallback;
  }
  std::map<std::string, std::variant<int, float, std::string>> values_;
};

}  // namespace engine
