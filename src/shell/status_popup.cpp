/*
 * Runs timeLife down by frame time, then destroys its own game object on the following update.
 */
#include "shell/status_popup.hpp"

#include "engine/core/scene.hpp"

namespace hoopduel {

void StatusPopup::Update() {
  if (timeLife > 0) {
    timeLife -= time().deltaTime;
    return;
  }
  scene().Destroy(gameObject());
}

}  // namespace hoopduel
