// The widget lines of input scripts, which tap a widget by its object path instead of a pixel position:
//   200 click Home/Play     the primary pointer goes down and up again on the widget's centre
//   200 press Play/btn_Left ...only goes down there; "release PATH" lets go there
//   200 press Play/btn_Jump finger 2   the same with finger 2 of a touch screen (1 to 9), so that one finger
//                                      can hold a button while another presses the next
// The path is looked up when the line is due, so it finds the widget wherever the screen has put it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WidgetLine {
  enum class Action { Click, Press, Release };
  Action action = Action::Click;
  std::string path;
  int pointer = 0;    // the pointer of the event: 0 the primary one, 1 to 9 a finger
  std::string error;  // why the line describes no tap
};

// True when the line's verb (its second word) is one of the widget verbs.
bool IsWidgetLine(const std::vector<std::string_view>& words);
// `words` is the whole line, the frame number first and the verb second.
WidgetLine ReadWidgetLine(const std::vector<std::string_view>& words);

}  // namespace engine
