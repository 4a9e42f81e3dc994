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
  if (low == INT_MIN && store.GetInt(key, INT_MAX) == INT_MAX) {
    WarnDamagedValue(key, "not a whole number");
    return fallback;
  }
  return low;
}

}  // namespace hoopduel
