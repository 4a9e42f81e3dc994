// Input scripts: timed key and pointer events in a small text file, replayed frame by frame so a headless run
// with the same seed and script repeats exactly. An InputScript is an event source for the Input system.
//
// Format: one event per line; blank lines and lines starting with '#' are ignored; words are separated by
// spaces. Each line starts with the frame that receives the event (1 is the first frame of the run, the same
// count as Time::frameCount):
//
//   120 down D                  key D goes down at frame 120 (key names as KeyName gives them, any case)
//   150 up D                    key D comes up
//   200 pointer down 640 360    primary pointer pressed at canvas pixel (640, 360) (1280×720, y down)
//   205 pointer move 700 360    pointer moved
//   210 pointer up 700 360      pointer released
//   300 focus lost              the window loses focus (held keys are let go); "focus gained" returns it
//   120 pad down south          gamepad lines: see input_script_pad.hpp
//   200 click Home/Play         tap the widget at that object path: see input_script_widget.hpp
//   900 quit                    the program is asked to close
//
// Lines need not be in frame order; events of the same frame keep their order in the file. A bad line is
// reported as "file:line: message" and skipped; the rest of the script still plays. Pointer positions must lie
// on the canvas; a leading UTF-8 byte-order mark is ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/input/input_event.hpp"

namespace engine {

struct ScriptedEvent {
  std::int64_t frame = 0;
  InputEvent event;
  std::string widget;  // a widget line's object path: the pointer goes to that widget's centre when it is due
  int line = 0;        // the widget line, for the message when its widget cannot be found
  bool click = false;  // a click: down and up again in the same frame
};

class InputScript : public InputEventSource {
 public:
  // `source` names the text in error lines (usually the file's path). Each bad line adds one error and a warning.
  static InputScript Parse(std::string_view text, std::string_view source = "input script");
  // Reads and parses a file; nothing when it cannot be read (logged).
  static std::optional<InputScript> Load(const std::string& path);

  // The clock whose frame count decides which events are due; playing without one is a programmer fault.
  void Play(const Time& time) { time_ = &time; }
  // Hands over every event whose frame has come.
  void Poll(std::vector<InputEvent>& out) override;

  // Where widget lines find their widget: the canvas centre of the shown widget at a path, or why there is
  // none in `error`. Without one every widget line is a fault.
  using WidgetLocator = std::function<std::optional<Vector2>(std::string_view path, std::string& error)>;
  void LocateWidgets(WidgetLocator locator) { locate_ = std::move(locator); }

  const std::vector<ScriptedEvent>& Events() const { return events_; }
  // The first hundred bad lines as "file:line: message" (unprintable bytes escaped, long lines cut short); the
  // first twenty also went to the log, the rest as one summary line.
  const std::vector<std::string>& Errors() const { return errors_; }
  std::size_t BadLineCount() const { return badLines_; }
  bool Finished() const { return next_ == events_.size(); }

 private:
  std::vector<ScriptedEvent> events_;  // by frame, file order within a frame
  std::vector<std::string> errors_;
  std::size_t badLines_ = 0;
  std::size_t next_ = 0;
  const Time* time_ = nullptr;
  std::string source_;
  WidgetLocator locate_;

  void AddError(const std::string& error);
  // Points a due widget line at its widget; false (and a fault naming the line) when there is none to tap.
  bool Aim(ScriptedEvent& due);
};

}  // namespace engine
