// The events that reach the game from outside: keys, pointers (the mouse and fingers), gamepads and the
// window's focus. Pointer positions are in canvas pixels (the 1280×720 reference, y down), whatever the window's
// real size.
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

// Gamepad buttons by position, whatever the maker prints on them (south is A on one pad, a cross on another).
// The last four are the left stick pushed past half-way, so a stick binds like a button.
enum class PadButton {
  None,
  South, East, West, North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  StickLeft, StickRight, StickUp, StickDown,
  Count
};
// The stick axes run from -1 (left, up) to 1 (right, down); the triggers from 0 to 1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// "south", "dpleft", "start"... and "leftx", "righttrigger"...; None / Count for a name that is neither.
std::string_view PadButtonName(PadButton button);
PadButton PadButtonFromName(std::string_view name);
std::string_view PadAxisName(PadAxis axis);
PadAxis PadAxisFromName(std::string_view name);

struct InputEvent {
  enum class Type {
    KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, FocusLost, FocusGained, Quit,
    PadButtonDown, PadButtonUp, PadAxisMotion, PadConnected, PadDisconnected,
    PointerWheel  // `value` notches turned, positive away from the user; `position` where the mouse is
  };
  Type type = Type::KeyDown;
  KeyCode key = KeyCode::None;
  Vector2 position{};  // canvas pixels, for pointer events
  PadButton button = PadButton::None;
  PadAxis axis = PadAxis::LeftX;
  float value = 0;  // the axis position, for axis motion; the notches, for the wheel
  int pointer = 0;  // which pointer: 0 the mouse (and a script's pointer), 1 and up the fingers on a touch screen
  int pad = 0;      // which gamepad, for pad events: 0 the first plugged in, 1 the second... (a freed number is reused)
};

// Where real events come from (the SDL window); tests and replays inject events instead.
class InputEventSource {
 public:
  virtual ~InputEventSource() = default;
  virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace engine
