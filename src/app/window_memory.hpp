// The window's size, place and fullscreen switch, kept in the player's profile between runs.
#pragma once

#include "engine/sdl/sdl_window.hpp"
#include "engine/store/key_value_store.hpp"

namespace hoopduel::app {

// The stored placement; a size missing or out of reason (a damaged profile) gives the default window.
engine::WindowPlacement LoadWindowPlacement(const engine::KeyValueStore& store);
void SaveWindowPlacement(engine::KeyValueStore& store, const engine::WindowPlacement& placement);

}  // namespace hoopduel::app
