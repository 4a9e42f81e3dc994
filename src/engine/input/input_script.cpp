/*
 * Turns script text into timed input events and plays them back by frame count. Parse splits each
 * line into words, routes it to the widget, pad, key or pointer reader, and stores either an event
 * or an error, then sorts the events by frame. Play must supply the clock before Poll, which
 * advances one cursor through the sorted list and never goes back. Widget lines are stored without
 * a position, and Aim fills it in when they fall due.
 */
#include "engine/input/input_script.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/text_file.hpp"
#include "engine/input/input_script_pad.hpp"
#include "engine/input/input_script_widget.hpp"

namespace engine {
namespace {

using Type = InputEvent::Type;

constexpr std::size_t kWarnedLines = 20;     // bad lines each get a warning up to here, then one summary line
constexpr std::size_t kKeptErrors = 100;     // and are kept for Errors() up to here
constexpr std::size_t kLongestMessage = 160;  // a megabyte-long word is not worth a megabyte of log
// The canvas a pointer position is given on (1280×720, y down); beyond it no widget can be hit.
constexpr float kCanvasWidth = 1280, kCanvasHeight = 720;

// A message as the log may show it: unprintable bytes as \xNN, and cut short.
std::string Printable(std::string_view text) {
  // The length is tested before each byte is added, so the text can pass the limit slightly: at
  // 159 characters an escaped byte makes 163, and the dots follow if more input remains.
  std::string shown;
  for (const unsigned char c : text) {
    if (shown.size() >= kLongestMessage) return shown + "...";
    if (c >= 0x20 && c < 0x7f) shown += static_cast<char>(c);
    else shown += fmt::format("\\x{:02x}", c);
  }
  return shown;
}

// The views point into the caller's line and are valid only while it lives unchanged. Carriage
// returns count as separators, so files with Windows line endings read the same.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string_view::npos) return words;
    // At the last word the search finds no separator and gives npos; min turns that into the
    // line's length.
    const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view word) {
  Number value{};
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be consumed: "12x" stops at the x and is refused, not read as 12.
  if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// The event a line describes after its frame number, or the reason it describes none.
struct LineResult {
  std::optional<InputEvent> event;
  std::string error;
};

LineResult KeyEvent(Type type, const std::vector<std::string_view>& w) {
  if (w.size() != 3) return {{}, "expected '<frame> down|up <key>'"};
  const KeyCode key = KeyFromName(w[2]);
  if (key == KeyCode::None) return {{}, fmt::format("unknown key '{}'", w[2])};
  return {InputEvent{type, key, {}}, {}};
}

std::optional<Type> PointerAction(std::string_view word) {
  if (word == "down") return Type::PointerDown;
  if (word == "up") return Type::PointerUp;
  if (word == "move") return Type::PointerMove;
  return std::nullopt;
}

LineResult PointerEvent(const std::vector<std::string_view>& w) {
  if (w.size() != 5) return {{}, "expected '<frame> pointer down|up|move <x> <y>'"};
  const std::optional<Type> type = PointerAction(w[2]);
  if (!type) return {{}, fmt::format("unknown pointer action '{}'", w[2])};
  const std::optional<float> x = ParseNumber<float>(w[3]);
  const std::optional<float> y = ParseNumber<float>(w[4]);
  // from_chars also reads "nan" as a float, but every comparison with it is false, so it is
  // refused here. The edges 0, 1280 and 720 are accepted.
  const bool onCanvas = x && y && *x >= 0 && *x <= kCanvasWidth && *y >= 0 && *y <= kCanvasHeight;
  if (!onCanvas)
    return {{}, fmt::format("bad pointer position '{} {}' (the canvas is 0 to 1280 by 0 to 720)", w[3], w[4])};
  return {InputEvent{*type, KeyCode::None, {*x, *y}}, {}};
}

LineResult ReadEvent(const std::vector<std::string_view>& w) {
  // A line holding only a frame number has an empty verb and ends as an unknown event.
  const std::string_view verb = w.size() > 1 ? w[1] : std::string_view{};
  if (verb == "down") return KeyEvent(Type::KeyDown, w);
  if (verb == "up") return KeyEvent(Type::KeyUp, w);
  if (verb == "pointer") return PointerEvent(w);
  if (verb == "pad") {
    PadLine pad = ReadPadLine(w);
    return {pad.event, std::move(pad.error)};
  }
  if (verb == "focus") {
    if (w.size() == 3 && (w[2] == "lost" || w[2] == "gained"))
      return {InputEvent{w[2] == "lost" ? Type::FocusLost : Type::FocusGained, KeyCode::None, {}}, {}};
    return {{}, "expected '<frame> focus lost|gained'"};
  }
  if (verb == "quit") {
    if (w.size() == 2) return {InputEvent{Type::Quit, KeyCode::None, {}}, {}};
    return {{}, "expected '<frame> quit' with nothing after it"};
  }
  return {{}, fmt::format("unknown event '{}'", verb)};
}

// A widget line waits for its position until it is due: the widget may move or appear meanwhile.
ScriptedEvent WidgetEvent(std::int64_t frame, WidgetLine tap, int line) {
  // A click starts as a press too; its flag makes Poll add the release.
  const Type type = tap.action == WidgetLine::Action::Release ? Type::PointerUp : Type::PointerDown;
  InputEvent event{type, KeyCode::None, {}};
  event.pointer = tap.pointer;
  return {frame, event, std::move(tap.path), line, tap.action == WidgetLine::Action::Click};
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view source) {
  InputScript script;
  script.source_ = std::string(source);
  int lineNumber = 0;
  // An editor's byte-order mark is no part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    ++lineNumber;
    // These views refer to line, so they must be used up before the next getline overwrites it;
    // whatever is kept is copied.
    const std::vector<std::string_view> w = Words(line);
    if (w.empty() || w[0].front() == '#') continue;
    const std::optional<std::int64_t> frame = ParseNumber<std::int64_t>(w[0]);
    // A widget line with a bad frame number falls through to the general path below, which reports
    // the number.
    if (frame && *frame >= 0 && IsWidgetLine(w)) {
      WidgetLine tap = ReadWidgetLine(w);
      if (tap.error.empty()) script.events_.push_back(WidgetEvent(*frame, std::move(tap), lineNumber));
      else script.AddError(Printable(fmt::format("{}:{}: {}", source, lineNumber, tap.error)));
      continue;
    }
    LineResult result =
        frame && *frame >= 0 ? ReadEvent(w) : LineResult{{}, fmt::format("bad frame number '{}'", w[0])};
    if (result.event) {
      // Reading frame is safe here: an event exists only if ReadEvent ran, and that needs a valid
      // frame.
      script.events_.push_back({*frame, *result.event});
      continue;
    }
    script.AddError(Printable(fmt::format("{}:{}: {}", source, lineNumber, result.error)));
  }
  if (script.badLines_ > kWarnedLines)
    log::Warn("{}: {} more bad lines skipped without a warning each", Printable(source),
              script.badLines_ - kWarnedLines);
  // Poll stops at the first event that is not due, so the list must be in frame order. The stable
  // sort keeps file order within a frame, so a down and an up written for the same frame are not
  // swapped.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path) {
  std::string error;
  const std::optional<std::string> text = ReadTextFile(path, error);
  if (!text) {
    log::Error("{}: cannot read the input script: {}", path, error);
    return std::nullopt;
  }
  return Parse(*text, path);
}

// With 130 bad lines, 20 are warned of one by one, 100 are kept, the count reaches 130 and Parse
// sums up the other 110.
void InputScript::AddError(const std::string& error) {
  if (badLines_ < kWarnedLines) log::Warn("{} (line skipped)", error);
  if (badLines_ < kKeptErrors) errors_.push_back(error);
  ++badLines_;
}

void InputScript::Poll(std::vector<InputEvent>& out) {
  assert(time_ && "call Play before the script is polled");
  // The test is "at or before" the current frame, so events for frame 0, or for frames passed
  // without a poll, are delivered late instead of lost.
  for (; next_ < events_.size() && events_[next_].frame <= time_->frameCount; ++next_) {
    ScriptedEvent& due = events_[next_];
    // Moving on still advances the cursor: a widget that cannot be found is reported once and its
    // event dropped, not retried next frame.
    if (!due.widget.empty() && !Aim(due)) continue;
    out.push_back(due.event);
    if (due.click) {
      // Copied after Aim, so the release has the same position and pointer as the press.
      InputEvent up = due.event;
      up.type = InputEvent::Type::PointerUp;
      out.push_back(up);
    }
  }
}

bool InputScript::Aim(ScriptedEvent& due) {
  // This reason stands when no locator was set; a locator can replace it with its own.
  std::string why = "this run finds no widgets";
  const std::optional<Vector2> centre = locate_ ? locate_(due.widget, why) : std::nullopt;
  if (centre) {
    due.event.position = *centre;
    return true;
  }
  AddError(Printable(fmt::format("{}:{}: {}", source_, due.line, why)));
  return false;
}

}  // namespace engine
