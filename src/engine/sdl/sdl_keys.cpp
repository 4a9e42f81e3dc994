/*
 * Maps SDL key codes to KeyCode, letters and digits by offset and the rest by a switch that folds
 * left and right modifiers, and both Enter keys, into one.
 */
#include "engine/sdl/sdl_keys.hpp"

namespace engine {

KeyCode KeyFromSdl(SDL_Keycode key) {
  // Relies on KeyCode's letters being consecutive, as SDL's are: SDLK_c is 2 past SDLK_a, so it
  // gives A + 2. Digits work alike.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Num0) + (key - SDLK_0));
  switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return KeyCode::LeftShift;
    case SDLK_LALT: case SDLK_RALT: return KeyCode::LeftAlt;
    case SDLK_LCTRL: case SDLK_RCTRL: return KeyCode::LeftControl;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_F11: return KeyCode::F11;
    default: return KeyCode::None;
  }
}

}  // namespace engine
