// Reading the profile safely: a stored value of the wrong kind, or a JSON record that does not parse, reads as
// the key's default and logs one warning naming the key; nothing else in the profile is touched. Also where a
// part finds the profile.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/json/record.hpp"
#include "engine/store/key_value_store.hpp"

namespace engine {
class Scene;
}  // namespace engine

namespace hoopduel {

// The scene's profile, or one kept in memory for a scene that has none (a part built alone in a test).
class SceneProfile {
 public:
  engine::KeyValueStore& Of(const engine::Scene& scene) const;

 private:
  mutable engine::MemoryStore none_;
};

void WarnDamagedValue(std::string_view key, std::string_view why);

// The stored integer, or `fallback` when the key is absent or holds something else.
int ReadStoredInt(const engine::KeyValueStore& store, std::string_view key, int fallback = 0);

inline constexpr auto kAnyRecord = [](const auto&) { return true; };

// The stored record when the key is there, its text is such a record and `usable` takes it; nothing otherwise.
// A key that is there but fails gets one warning: why (`unusable` when the text did read), then `consequence`.
template <class RecordT, class Usable>
std::optional<RecordT> ReadUsableRecord(const engine::KeyValueStore& store, std::string_view key, Usable usable,
                                        std::string_view unusable, std::string_view consequence) {
  if (!store.HasKey(key)) return std::nullopt;
  std::string error;
  std::optional<RecordT> record = engine::json::Read<RecordT>(store.GetString(key), &error);
  if (record && usable(*record)) return record;
  WarnDamagedValue(key, (record ? std::string(unusable) : error) + std::string(consequence));
  return std::nullopt;
}

// The stored record, or `fallback` when the key is absent or its text is no such record.
template <class RecordT>
RecordT ReadStoredRecord(const engine::KeyValueStore& store, std::string_view key, RecordT fallback = {}) {
  return ReadUsableRecord<RecordT>(store, key, kAnyRecord, {}, {}).value_or(std::move(fallback));
}

template <class RecordT>
void WriteStoredRecord(engine::KeyValueStore& store, std::string_view key, const RecordT& record);

// The stored record when it parses and `fits` it (its ids name what the game has); otherwise one warning naming
// the key, and `fresh()` is stored in its place and returned. Other keys are not touched.
template <class RecordT, class Fits, class Fresh>
RecordT ReadCheckedRecord(engine::KeyValueStore& store, std::string_view key, Fits fits, Fresh fresh) {
  std::string error;
  auto record = engine::json::Read<RecordT>(store.GetString(key), &error);
  if (record && fits(*record)) return *record;
  WarnDamagedValue(key, record ? "it names what the game does not have" : error);
  RecordT replacement = fresh();
  WriteStoredRecord(store, key, replacement);
  return replacement;
}

template <class RecordT>
void WriteStoredRecord(engine::KeyValueStore& store, std::string_view key, const RecordT& record) {
  store.SetString(key, engine::json::Write(record));
  store.Save();
}

}  // namespace hoopduel
