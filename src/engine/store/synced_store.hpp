// SyncedStore: a KeyValueStore that hands every write to another store and then calls `afterWrite`, for a
// platform whose files are only kept once copied somewhere else (the browser's storage).
#pragma once

#include <functional>
#include <memory>

#include "engine/store/key_value_store.hpp"

namespace engine {

class SyncedStore final : public KeyValueStore {
 public:
  SyncedStore(std::unique_ptr<KeyValueStore> inner, std::function<void()> afterWrite)
      : inner_(std::move(inner)), afterWrite_(std::move(afterWrite)) {}

 private:
  bool Has(std::string_view key) const override { return inner_->HasKey(key); }
  int ReadInt(std::string_view key, int fallback) const override { return inner_->GetInt(key, fallback); }
  float ReadFloat(std::string_view key, float fallback) const override { return inner_->GetFloat(key, fallback); }
  std::string ReadString(std::string_view key, std::string_view fallback) const override {
    return inner_->GetString(key, fallback);
  }
  void WriteInt(std::string_view key, int value) override { Written(&KeyValueStore::SetInt, key, value); }
  void WriteFloat(std::string_view key, float value) override { Written(&KeyValueStore::SetFloat, key, value); }
  void WriteString(std::string_view key, std::string_view value) override {
    Written(&KeyValueStore::SetString, key, value);
  }
  void Delete(std::string_view key) override { Written(&KeyValueStore::DeleteKey, key); }
  void Wipe() override { Written(&KeyValueStore::DeleteAll); }
  Entries ReadAll() const override { return inner_->ReadAllEntries(); }
  // The inner store picks the same free key: it answers every Has asked on the way.
  void Rename(std::string_view from, const std::string&) override {
    inner_->KeepAside(from);
    afterWrite_();
  }

  template <class... Args>
  void Written(void (KeyValueStore::*write)(Args...), Args... args) {
    (inner_.get()->*write)(args...);
    afterWrite_();
  }

  std::unique_ptr<KeyValueStore> inner_;
  std::function<void()> afterWrite_;
};

}  // namespace engine
