// The mapping from SDL key codes to the engine's KeyCode, kept inside the SDL folder.
#pragma once

#include <SDL.h>

#include "engine/input/input_event.hpp"

namespace engine {

KeyCode KeyFromSdl(SDL_Keycode key);

}  // namespace engine
