// One address per type, for tables keyed by type that are read every frame (component lookups, scene
// services): cheaper to compare than typeid names.
#pragma once

namespace engine {

template <class T>
const void* TypeKey() {
  static const char key = 0;
  return &key;
}

}  // namespace engine
