// Controllers that exist once keep themselves in a static `Ins`: the first copy claims it, any later copy
// removes its own object, and the holder lets go when it is destroyed.
#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace engine {

// True when `self` now holds the instance; false when another does (and `self`'s object is on its way out).
template <class T>
bool ClaimSingleInstance(T*& instance, T& self) {
  if (instance != nullptr && instance != &self) {
    self.scene().Destroy(self.gameObject());
    return false;
  }
  instance = &self;
  return true;
}

template <class T>
void ReleaseSingleInstance(T*& instance, const T& self) {
  if (instance == &self) instance = nullptr;
}

}  // namespace engine
