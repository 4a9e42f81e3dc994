/*
 * Writes a recorded run as JSON lines and reads it back: a start line that includes the player's
 * profile, then one line per step with its frame time, input events and state fingerprint.
 * ReplayWriter puts the start line out first and then appends steps; ParseReplay takes each line
 * by its place and stops at the first problem. The two directions mirror each other, so a change
 * to what EventToJson or ProfileToJson writes needs the same change in its reader. The line
 * readers return a problem as text, to which ParseReplay adds the source and line number.
 */
#include "app/replay/replay_file.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/fingerprint.hpp"
#include "engine/core/text_file.hpp"
#include "engine/input/input.hpp"

namespace hoopduel::app {
namespace {

using Json = engine::json::Json;
using engine::InputEvent;
using Type = InputEvent::Type;
using Entries = engine::KeyValueStore::Entries;

// In InputEvent::Type order.
constexpr std::array<std::string_view, 14> kEventNames = {
    "KeyDown",       "KeyUp",       "PointerDown",   "PointerUp",    "PointerMove",
    "FocusLost",     "FocusGained", "Quit",          "PadButtonDown", "PadButtonUp",
    "PadAxisMotion", "PadConnected", "PadDisconnected", "PointerWheel",
};
// Names are looked up by the enum's value, so a new kind added after PointerWheel must move this
// check along with the table.
static_assert(kEventNames.size() == static_cast<std::size_t>(Type::PointerWheel) + 1,
              "one name for every kind of input event");

// What each kind of event carries beyond its name.
enum class Payload { None, Key, Position, Wheel, Button, Axis };

Payload PayloadOf(Type type) {
  switch (type) {
    case Type::KeyDown:
    case Type::KeyUp: return Payload::Key;
    case Type::PointerDown:
    case Type::PointerUp:
    case Type::PointerMove: return Payload::Position;
    case Type::PointerWheel: return Payload::Wheel;
    case Type::PadButtonDown:
    case Type::PadButtonUp: return Payload::Button;
    case Type::PadAxisMotion: return Payload::Axis;
    default: return Payload::None;
  }
}

bool OfAPointer(Payload payload) { return payload == Payload::Position || payload == Payload::Wheel; }
// A gamepad event other than the first pad's has one more value, its pad's number from 1, last; the first pad's
// leaves it out, as recordings made before pads were told apart do.
bool OfAPad(Type type) {
  return type == Type::PadButtonDown || type == Type::PadButtonUp || type == Type::PadAxisMotion ||
         type == Type::PadConnected || type == Type::PadDisconnected;
}

// The values after the kind. A pointer event other than the primary pointer's has one more, its finger, last;
// the primary pointer's leaves it out, as recordings made before fingers were told apart do.
std::size_t ValuesOf(Payload payload) {
  // Indexed by Payload in its declared order: Wheel is entry 3 and takes 3 values (x, y, notches),
  // Axis is entry 5 and takes 2. Reordering the enum means reordering this.
  constexpr std::size_t kValues[] = {0, 1, 2, 3, 1, 2};
  return kValues[static_cast<std::size_t>(payload)];
}

// A float goes out as a double, whose shortest text reads back as the very same float.
Json Number(float value) { return static_cast<double>(value); }

// Builds a flat list, the kind first. A wheel turn of 1 at (10, 20) by finger 2 becomes
// ["PointerWheel",10.0,20.0,1.0,2].
Json EventToJson(const InputEvent& e) {
  Json item = Json::array({kEventNames[static_cast<std::size_t>(e.type)]});
  const Payload payload = PayloadOf(e.type);
  switch (payload) {
    case Payload::Key: item.push_back(engine::KeyName(e.key)); break;
    case Payload::Position:
    case Payload::Wheel:
      item.push_back(Number(e.position.x));
      item.push_back(Number(e.position.y));
      if (payload == Payload::Wheel) item.push_back(Number(e.value));
      if (e.pointer != 0) item.push_back(e.pointer);
      break;
    case Payload::Button: item.push_back(engine::PadButtonName(e.button)); break;
    case Payload::Axis:
      item.push_back(engine::PadAxisName(e.axis));
      item.push_back(Number(e.value));
      break;
    case Payload::None: break;
  }
  // Pads count from 0 in memory, so the second pad writes 1: ["PadConnected",1].
  if (OfAPad(e.type) && e.pad != 0) item.push_back(e.pad);
  return item;
}

std::optional<float> FiniteFloat(const Json& j) {
  if (!j.is_number()) return std::nullopt;
  const double wide = j.get<double>();
  // Written as a negated <= so that NaN, for which <= is false, is refused too; the bound also
  // keeps the narrowing to float within range.
  if (!(std::abs(wide) <= 1e30)) return std::nullopt;
  return static_cast<float>(wide);
}

std::optional<std::string> Name(const Json& j) {
  if (!j.is_string()) return std::nullopt;
  return j.get<std::string>();
}

// A finger: a whole number from 1.
std::optional<int> Finger(const Json& j) {
  // The parser marks whole numbers without a minus sign as unsigned, so -1 and 1.0 both fail here.
  if (!j.is_number_unsigned()) return std::nullopt;
  const std::uint64_t id = j.get<std::uint64_t>();
  // Compared at 64 bits, before narrowing: 4294967297 would otherwise turn into finger 1.
  if (id < 1 || id > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
  return static_cast<int>(id);
}

// Reads the values after the kind into `e`; false when one is not what its kind takes.
bool ReadValues(const Json& item, Payload payload, InputEvent& e) {
  // Indexes `item` without looking at its size, so the count of values must have been checked
  // first, as EventFromJson does.
  switch (payload) {
    case Payload::Key: {
      const auto name = Name(item[1]);
      e.key = name ? engine::KeyFromName(*name) : engine::KeyCode::None;
      return e.key != engine::KeyCode::None;
    }
    case Payload::Position:
    case Payload::Wheel: {
      const auto x = FiniteFloat(item[1]), y = FiniteFloat(item[2]);
      const auto notches = payload == Payload::Wheel ? FiniteFloat(item[3]) : std::optional(0.0f);
      // The list's size counts the kind as well: a Position with a finger has 4 entries, more than
      // 2 + 1, so the last one is the finger; with 3 entries the finger is 0, the primary pointer.
      const auto finger = item.size() > ValuesOf(payload) + 1 ? Finger(item.back()) : std::optional(0);
      if (!x || !y || !notches || !finger) return false;
      e.position = {*x, *y};
      e.value = *notches;
      e.pointer = *finger;
      return true;
    }
    case Payload::Button: {
      const auto name = Name(item[1]);
      e.button = name ? engine::PadButtonFromName(*name) : engine::PadButton::None;
      return e.button != engine::PadButton::None;
    }
    case Payload::Axis: {
      const auto name = Name(item[1]);
      const auto value = FiniteFloat(item[2]);
      e.axis = name ? engine::PadAxisFromName(*name) : engine::PadAxis::Count;
      if (e.axis == engine::PadAxis::Count || !value || std::abs(*value) > 1) return false;
      e.value = *value;
      return true;
    }
    case Payload::None: return true;
  }
  return false;
}

// The event, or why the item is not one.
std::optional<InputEvent> EventFromJson(const Json& item, std::string& error) {
  const auto kind = item.is_array() && !item.empty() ? Name(item[0]) : std::nullopt;
  std::size_t index = 0;
  while (kind && index < kEventNames.size() && kEventNames[index] != *kind) ++index;
  if (!kind || index == kEventNames.size()) {
    error = "an input event must be a list starting with its kind, such as [\"KeyDown\",\"D\"]";
    return std::nullopt;
  }
  InputEvent e;
  e.type = static_cast<Type>(index);
  const Payload payload = PayloadOf(e.type);
  const std::size_t values = item.size() - 1;
  const bool oneMore = OfAPointer(payload) || OfAPad(e.type);
  // PointerDown passes with 2 or 3 values, PadButtonDown with 1 or 2, KeyDown with exactly 1.
  if (values != ValuesOf(payload) && !(oneMore && values == ValuesOf(payload) + 1)) {
    error = "event " + *kind + " has the wrong number of values";
    return std::nullopt;
  }
  // Finger serves for pads too, so an explicit 0 is refused: the first pad is written by leaving
  // the number out.
  const auto pad = OfAPad(e.type) && values > ValuesOf(payload) ? Finger(item.back()) : std::optional(0);
  if (!ReadValues(item, payload, e) || !pad || *pad >= engine::Input::kPads) {
    error = "event " + *kind + " has a value that is not one";
    return std::nullopt;
  }
  e.pad = *pad;
  return e;
}

// Sorts the entries into three groups by type, so that the reader learns from the group, not from
// how a number is spelled, whether a key held an int or a float.
Json ProfileToJson(const Entries& profile) {
  Json ints = Json::object(), floats = Json::object(), strings = Json::object();
  for (const auto& [key, value] : profile) {
    if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
    else if (const float* f = std::get_if<float>(&value)) floats[key] = Number(*f);
    else strings[key] = std::get<std::string>(value);
  }
  return {{"ints", ints}, {"floats", floats}, {"strings", strings}};
}

// One group of the profile ("ints", "floats" or "strings"), each value read as T.
template <class T>
std::optional<std::string> GroupFromJson(const Json& profile, const char* kind, Entries& out) {
  auto group = profile.find(kind);
  if (group == profile.end() || !group->is_object()) return std::string("the profile has no object '") + kind + "'";
  for (const auto& [key, value] : group->items()) {
    T read{};
    if (auto problem = engine::json::FromJson(value, read)) return "profile key '" + key + "': " + *problem;
    // A key found in two groups ends with the one read last: strings over floats over ints.
    out[key] = std::move(read);
  }
  return std::nullopt;
}

std::optional<std::string> ProfileFromJson(const Json& j, Entries& out) {
  if (!j.is_object()) return "the profile must be an object";
  if (auto problem = GroupFromJson<int>(j, "ints", out)) return problem;
  if (auto problem = GroupFromJson<float>(j, "floats", out)) return problem;
  return GroupFromJson<std::string>(j, "strings", out);
}

std::optional<std::uint64_t> ParseHexWord(const Json& j) {
  if (!j.is_string()) return std::nullopt;
  const auto& text = j.get_ref<const std::string&>();
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // All of the text must be hex digits: "ff" gives 255, while "0xff" stops at the x and fails. The
  // length limit also turns away longer words padded with zeros, whose value would still fit.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || text.size() > 16) return std::nullopt;
  return value;
}

std::optional<std::string> StepFromJson(const Json& j, ReplayStep& step) {
  if (!j.is_object()) return "a step must be an object";
  const auto delta = j.contains("dt") ? FiniteFloat(j["dt"]) : std::nullopt;
  if (!delta || *delta < 0) return "a step needs its frame time 'dt', a number of seconds of 0 or more";
  step.delta = *delta;
  const auto state = j.contains("state") ? ParseHexWord(j["state"]) : std::nullopt;
  if (!state) return "a step needs its 'state', up to sixteen hex digits";
  step.state = *state;
  // FormatStepLine leaves the list out when nothing happened, so its absence means a step without
  // events.
  if (auto input = j.find("input"); input != j.end()) {
    if (!input->is_array()) return "a step's 'input' must be a list of events";
    for (const Json& item : *input) {
      std::string error;
      const auto event = EventFromJson(item, error);
      if (!event) return error;
      step.events.push_back(*event);
    }
  }
  return std::nullopt;
}

std::optional<std::string> StartFromJson(const Json& j, Replay& replay) {
  if (auto problem = engine::json::FromJson(j, replay.start)) return problem;
  if (replay.start.Era() == 0) return "not a replay this program writes (format '" + replay.start.format + "')";
  if (!j.contains("profile")) return "missing field 'profile'";
  return ProfileFromJson(j["profile"], replay.profile);
}

}  // namespace

// "hoopduel replay 2" gives 2; a format outside the list gives 0, which StartFromJson refuses. A
// new format must join the list before its files can be read.
int ReplayStart::Era() const {
  for (int era : {1, 2})
    if (format == "hoopduel replay " + std::to_string(era)) return era;
  return 0;
}

std::string FormatStartLine(const ReplayStart& start, const Entries& profile) {
  Json line = engine::json::ToJson(start);
  line["profile"] = ProfileToJson(profile);
  // Dumped without indentation, and with line breaks inside strings escaped, the JSON fills
  // exactly one line, which ParseReplay counts on.
  return line.dump();
}

std::string FormatStepLine(const ReplayStep& step) {
  Json line = {{"dt", Number(step.delta)}};
  if (!step.events.empty()) {
    Json input = Json::array();
    for (const InputEvent& e : step.events) input.push_back(EventToJson(e));
    line["input"] = std::move(input);
  }
  line["state"] = engine::HexWord(step.state);
  return line.dump();
}

std::optional<Replay> ParseReplay(std::string_view text, std::string_view source, std::string& error) {
  Replay replay;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // Without the test, npos + 1 would wrap to 0 and the last line would be read again without
    // end.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    std::string parseError;
    const std::optional<Json> j = engine::json::Parse(line, parseError);
    std::optional<std::string> problem;
    // Every line is written with its end: one without is where the file was cut.
    if (end == std::string_view::npos) {
      // Comes before the parse result, so a cut line is reported as such even where its JSON
      // happens to be whole.
      problem = "cut short: the line has no end";
    } else if (!j) {
      problem = parseError;
    } else if (lineNumber == 1) {
      problem = StartFromJson(*j, replay);
    } else {
      problem = StepFromJson(*j, replay.steps.emplace_back());
    }
    if (problem) {
      error = std::string(source) + ":" + std::to_string(lineNumber) + ": " + *problem;
      return std::nullopt;
    }
  }
  if (lineNumber == 0) {
    error = std::string(source) + ": empty, not a replay";
    return std::nullopt;
  }
  if (replay.steps.empty()) {
    error = std::string(source) + ": cut short: no step after the start line";
    return std::nullopt;
  }
  return replay;
}

std::optional<Replay> ReadReplay(const std::filesystem::path& path, std::string& error) {
  std::string readError;
  const auto text = engine::ReadTextFile(path, readError, kReplayFileLimit);
  if (!text) {
    error = path.string() + ": " + readError;
    return std::nullopt;
  }
  return ParseReplay(*text, path.string(), error);
}

std::unique_ptr<ReplayWriter> ReplayWriter::Create(const std::filesystem::path& path, const ReplayStart& start,
                                                   const Entries& profile, std::string& error) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << FormatStartLine(start, profile) << '\n' << std::flush;
  // Checked after the flush, so a failed open and a failed first write both show here; by then an
  // existing file at `path` has been emptied if it could be opened.
  if (!file) {
    error = "cannot write the replay to " + path.string();
    return nullptr;
  }
  return std::unique_ptr<ReplayWriter>(new ReplayWriter(std::move(file)));
}

// Flushed at every step, so that a run that crashes leaves its finished steps in the file.
void ReplayWriter::Write(const ReplayStep& step) { file_ << FormatStepLine(step) << '\n' << std::flush; }

}  // namespace hoopduel::app
