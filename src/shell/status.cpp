/*
 * Counts timeLife down and destroys its game object on the first update that finds none left.
 */
#include "shell/status.hpp"

#include "engine/core/scene.hpp"

namespace hoopduel {

void Status::Update() {
  if (timeLife > 0) {
    timeLife -= time().deltaTime;
    return;
  }
  scene().Destroy(gameObject());
}

}  // namespace hoopduel
