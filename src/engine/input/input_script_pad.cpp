/*
 * Reads one gamepad line of a script into an event or a reason for refusing it. ReadPadLine first
 * takes out the optional pad number, so the action readers see one fixed word layout, and
 * afterwards stamps the pad index on whatever event they return.
 */
#include "engine/input/input_script_pad.hpp"

#include <charconv>
#include <cctype>
#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "engine/input/input.hpp"

namespace engine {
namespace {

using Type = InputEvent::Type;

PadLine Event(InputEvent event) { return {event, {}}; }
PadLine Fault(std::string error) { return {std::nullopt, std::move(error)}; }

PadLine ButtonLine(Type type, const std::vector<std::string_view>& w) {
  if (w.size() != 4) return Fault("expected '<frame> pad down|up <button>'");
  const PadButton button = PadButtonFromName(w[3]);
  if (button == PadButton::None) return Fault(fmt::format("unknown pad button '{}'", w[3]));
  InputEvent event{type};
  event.button = button;
  return Event(event);
}

PadLine AxisLine(const std::vector<std::string_view>& w) {
  if (w.size() != 5) return Fault("expected '<frame> pad axis <axis> <value>'");
  const PadAxis axis = PadAxisFromName(w[3]);
  if (axis == PadAxis::Count) return Fault(fmt::format("unknown pad axis '{}'", w[3]));
  float value = 0;
  const auto [end, error] = std::from_chars(w[4].data(), w[4].data() + w[4].size(), value);
  // "nan" parses as a float and would pass the range test, since comparing it with 1 is false;
  // isfinite stops it.
  if (error != std::errc{} || end != w[4].data() + w[4].size() || !std::isfinite(value) || std::fabs(value) > 1)
    return Fault(fmt::format("bad axis value '{}' (from -1 to 1)", w[4]));
  InputEvent event{Type::PadAxisMotion};
  event.axis = axis;
  event.value = value;
  return Event(event);
}

// Connect and disconnect take no further words; with any, they end in the fault below.
PadLine ReadPadAction(const std::vector<std::string_view>& w) {
  const std::string_view action = w.size() > 2 ? w[2] : std::string_view{};
  if (action == "down") return ButtonLine(Type::PadButtonDown, w);
  if (action == "up") return ButtonLine(Type::PadButtonUp, w);
  if (action == "axis") return AxisLine(w);
  if (action == "connect" && w.size() == 3) return Event(InputEvent{Type::PadConnected});
  if (action == "disconnect" && w.size() == 3) return Event(InputEvent{Type::PadDisconnected});
  return Fault(fmt::format("unknown pad action '{}' (down, up, axis, connect, disconnect)", action));
}

}  // namespace

// "pad 2 down south": the second pad's button; without a number, the first pad's.
PadLine ReadPadLine(const std::vector<std::string_view>& words) {
  // A copy, because the pad number is erased from it: "120 pad 2 down south" becomes "120 pad down
  // south" with pad 1, as scripts count from 1 and events from 0.
  std::vector<std::string_view> w = words;
  int pad = 0;
  // The cast matters: isdigit is undefined for negative char values, which non-ASCII bytes can be.
  if (w.size() > 2 && !w[2].empty() && std::isdigit(static_cast<unsigned char>(w[2][0]))) {
    const auto [end, error] = std::from_chars(w[2].data(), w[2].data() + w[2].size(), pad);
    if (error != std::errc{} || end != w[2].data() + w[2].size() || pad < 1 || pad > Input::kPads)
      return Fault(fmt::format("bad pad number '{}' (1 to {})", w[2], Input::kPads));
    w.erase(w.begin() + 2);
    --pad;
  }
  PadLine line = ReadPadAction(w);
  if (line.event) line.event->pad = pad;
  return line;
}

}  // namespace engine
