// The events that reach the game from outside: keys, the pointer (a mouse or a finger) and the window's focus.
// Pointer positions are in canvas pixels (the 1280×720 reference, y down), whatever the window's real size.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Enter, Escape, Backspace, Tab, LeftShift, LeftAlt, LeftControl,
  Left, Right, Up, Down, F11,
  Count
};

// "A", "Space", "Left", "Escape"... and back; None for a name that is not a key.
std::string_view KeyName(KeyCode key);
KeyCode KeyFromName(std::string_view name);

struct InputEvent {
  enum class Type { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, FocusLost, FocusGained, Quit };
  Type type = Type::KeyDown;
  KeyCode key = KeyCode::None;
  Vector2 position{};  // canvas pixels, for pointer events
};

// Where real events come from (the SDL window); tests and replays inject events instead.
class InputEventSource {
 public:
  virtual ~InputEventSource() = default;
  virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
