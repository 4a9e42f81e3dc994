/*
 * Reads whole numbers from the profile with a fallback for damaged values, and moves values that
 * do not fit to a spare key with a warning, so that a later write cannot overwrite them.
 */
#include "progression/stored_value.hpp"

#include <climits>

#include "engine/core/scene.hpp"

namespace hoopduel {

engine::KeyValueStore& SceneProfile::Of(const engine::Scene& scene) const {
  auto* store = scene.Service<engine::KeyValueStore>();
  return store ? *store : none_;
}

void WarnDamagedValue(std::string_view key, std::string_view why) {
  engine::log::Warn("profile key \"{}\": {}; its default is used instead", key, why);
}

int ReadStoredInt(const engine::KeyValueStore& store, std::string_view key, int fallback) {
  if (!store.HasKey(key)) return fallback;
  // The store answers a read of another kind with the default: two different defaults unmask it.
  const int low = store.GetInt(key, INT_MIN);
  // A text value answers INT_MIN, then INT_MAX, and is damaged; a stored INT_MIN answers INT_MIN
  // both times and is returned.
  if (low == INT_MIN && store.GetInt(key, INT_MAX) == INT_MAX) {
    WarnDamagedValue(key, "not a whole number");
    return fallback;
  }
  return low;
}

void KeepAsideWithWarning(engine::KeyValueStore& store, std::string_view key, std::string_view why) {
  // An absent key has nothing to move, so it only gets the warning.
  if (!store.HasKey(key)) return WarnDamagedValue(key, why);
  const std::string aside = store.KeepAside(key);
  store.Save();
  engine::log::Warn("profile key \"{}\": {}; kept as it is under \"{}\" and its default is used instead", key, why,
                    aside);
}

void KeepAsideUnlessWhole(engine::KeyValueStore& store, std::string_view key, int low, int high) {
  if (!store.HasKey(key)) return;
  const int value = store.GetInt(key, INT_MIN);
  // One read that differs from its default is enough to prove a whole number.
  const bool whole = value != INT_MIN || store.GetInt(key, INT_MAX) != INT_MAX;
  if (!whole) KeepAsideWithWarning(store, key, "not a whole number an int can hold");
  else if (value < low || value > high)
    KeepAsideWithWarning(store, key, fmt::format("{} is outside {} to {}", value, low, high));
}

}  // namespace hoopduel
