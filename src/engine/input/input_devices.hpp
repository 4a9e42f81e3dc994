// InputDevices: what the player has to steer with, as the platform tells it, offered as a scene service by a run
// that knows (the browser build); without one, keys and gamepads are taken to be at hand.
#pragma once

#include "engine/core/scene.hpp"

namespace engine {

struct InputDevices {
  bool touchOnly = false;  // a touch screen and nothing else: a phone or a tablet without a keyboard
};

// Whether the scene's run says its only input is a touch screen.
inline bool TouchOnly(const Scene& scene) {
  const auto* devices = scene.Service<InputDevices>();
  return devices && devices->touchOnly;
}

}  // namespace engine
