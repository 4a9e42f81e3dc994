// The gamepad lines of input scripts, read apart from the keyboard and pointer lines:
//   120 pad down south    a button goes down (names as PadButtonName gives them: south, east, dpleft, start...)
//   130 pad up south      ...and up
//   140 pad axis leftx -0.8   an axis moves (leftx, lefty, rightx, righty from -1 to 1; the triggers 0 to 1)
//   100 pad connect       a gamepad is plugged in; "pad disconnect" pulls it out
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.hpp"

namespace engine {

struct PadLine {
  std::optional<InputEvent> event;
  std::string error;  // why the line describes no event
};

// `words` is the whole line, the frame number first and "pad" second.
PadLine ReadPadLine(const std::vector<std::string_view>& words);

}  // namespace engine
