// Controllers that exist once per scene register themselves as the scene's service of their type: the first
// copy claims the place, any later copy removes its own object, and the holder lets go when it is destroyed.
#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace engine {

// True when `self` now serves the scene; false when another does (and `self`'s object is on its way out).
template <class T>
bool ClaimService(T& self) {
  Scene& scene = self.scene();
  if (T* holder = scene.template Service<T>(); holder != nullptr && holder != &self) {
    scene.Destroy(self.gameObject());
    return false;
  }
  scene.template SetService<T>(&self);
  return true;
}

template <class T>
void ReleaseService(T& self) {
  Scene& scene = self.scene();
  if (scene.template Service<T>() == &self) scene.template SetService<T>(nullptr);
}

}  // namespace engine
