// The names of keys, as input scripts and settings write them.
#include <algorithm>
#include <array>
#include <cctype>

#include "engine/input/input_event.hpp"

namespace engine {
namespace {

constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "None",      "A",   "B",         "C",       "D",           "E",    "F",     "G",     "H",     "I",
    "J",         "K",   "L",         "M",       "N",           "O",    "P",     "Q",     "R",     "S",
    "T",         "U",   "V",         "W",       "X",           "Y",    "Z",     "0",     "1",     "2",
    "3",         "4",   "5",         "6",       "7",           "8",    "9",     "Space", "Enter", "Escape",
    "Backspace", "Tab", "LeftShift", "LeftAlt", "LeftControl", "Left", "Right", "Up",    "Down",  "F11",
};
static_assert(kNames.back() == "F11", "one name for every key, in KeyCode order");

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string_view KeyName(KeyCode key) {
  const auto index = static_cast<std::size_t>(key);
  return index < kNames.size() ? kNames[index] : kNames[0];
}

// Letter case does not matter: "escape" and "Escape" are the same key.
KeyCode KeyFromName(std::string_view name) {
  for (std::size_t i = 1; i < kNames.size(); ++i)
    if (SameIgnoringCase(kNames[i], name)) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

}  // namespace engine
