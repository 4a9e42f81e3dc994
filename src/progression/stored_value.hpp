// Reading the profile safely: a stored value of the wrong kind, or a JSON record that does not parse, reads as
// the key's default and logs one warning naming the key; nothing else in the profile is touched. Also where a
// part finds the profile.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// When the key holds anything but a whole number from `low` to `high`, moves it aside under its own key with a
// warning naming both, so that nothing overwrites it; the key is then absent.
void KeepAsideUnlessWhole(engine::KeyValueStore& store, std::string_view key, int low, int high);

// Moves the key's value aside under its own key with a warning naming both and why.
void KeepAsideWithWarning(engine::KeyValueStore& store, std::string_view key, std::string_view why);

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

// The stored record when it parses and `fits` it (its ids name what the game has); otherwise the stored text is
// kept aside under its own key with a warning naming both, and `fresh()` is stored in its place and returned.
template <class RecordT, class Fits, class Fresh>
RecordT ReadCheckedRecord(engine::KeyValueStore& store, std::string_view key, Fits fits, Fresh fresh) {
  std::string error;
  auto record = engine::json::Read<RecordT>(store.GetString(key), &error);
  if (record && fits(*record)) return *record;
  KeepAsideWithWarning(store, key, record ? "it names what the game does not have" : error);
  RecordT replacement = fresh();
  WriteStoredRecord(store, key, replacement);
  return replacement;
}

// A list record read entry by entry, `member` naming its list: the entries that read and that `fits` takes are
// returned. When any is lost, or no list reads at all (nothing is returned then), the stored text is first kept
// aside under its own key with a warning naming both and every entry lost. Nothing for an absent key.
template <class EntryT, class Fits>
std::optional<std::vector<EntryT>> ReadStoredEntries(engine::KeyValueStore& store, std::string_view key,
                                                     const char* member, Fits fits) {
  if (!store.HasKey(key)) return std::nullopt;
  std::string error;
  const std::optional<engine::json::Json> parsed = engine::json::Parse(store.GetString(key), error);
  const engine::json::Json* list = nullptr;
  if (parsed && parsed->is_object())
    if (auto it = parsed->find(member); it != parsed->end() && it->is_array()) list = &*it;
  if (!list) {
    KeepAsideWithWarning(store, key, parsed ? fmt::format("it has no list \"{}\"", member) : error);
    return std::nullopt;
  }
  std::vector<EntryT> entries;
  std::string lost;
  for (std::size_t i = 0; i < list->size(); ++i) {
    EntryT entry{};
    std::optional<std::string> problem = engine::json::FromJson((*list)[i], entry);
    if (!problem && !fits(entry, entries)) problem = "it names what the game does not have";
    if (problem) lost += fmt::format("{}entry {} ({})", lost.empty() ? "" : ", ", i, *problem);
    else entries.push_back(std::move(entry));
  }
  if (!lost.empty()) KeepAsideWithWarning(store, key, "lost " + lost + ", the other entries kept");
  return entries;
}

template <class RecordT>
void WriteStoredRecord(engine::KeyValueStore& store, std::string_view key, const RecordT& record) {
  store.SetString(key, engine::json::Write(record));
  store.Save();
}

}  // namespace hoopduel
