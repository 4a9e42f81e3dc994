/*
 * Recognises script lines that name a widget and splits them into action, path and pointer,
 * leaving the path unresolved.
 */
#include "engine/input/input_script_widget.hpp"

#include <optional>

namespace engine {
namespace {

std::optional<WidgetLine::Action> ActionOf(std::string_view verb) {
  if (verb == "click") return WidgetLine::Action::Click;
  if (verb == "press") return WidgetLine::Action::Press;
  if (verb == "release") return WidgetLine::Action::Release;
  return std::nullopt;
}

}  // namespace

bool IsWidgetLine(const std::vector<std::string_view>& words) {
  return words.size() > 1 && ActionOf(words[1]).has_value();
}

WidgetLine ReadWidgetLine(const std::vector<std::string_view>& words) {
  WidgetLine line;
  // The fallback serves only callers that skipped IsWidgetLine.
  line.action = ActionOf(words[1]).value_or(WidgetLine::Action::Click);
  // Exactly one digit from 1 to 9, so "finger 0" and "finger 10" are refused.
  const bool onFinger = words.size() == 5 && words[3] == "finger" && words[4].size() == 1 && words[4][0] >= '1' &&
                        words[4][0] <= '9';
  if (words.size() != 3 && !onFinger) {
    line.error = "expected '<frame> click|press|release <path> [finger 1-9]', as '200 click Home/Play'";
    return line;
  }
  line.path = std::string(words[2]);
  // The character '2' minus '0' gives pointer 2; without a finger it stays 0.
  if (onFinger) line.pointer = words[4][0] - '0';
  return line;
}

}  // namespace engine
