// The names of keys, gamepad buttons and gamepad axes, as input scripts and settings write them.
#include <algorithm>
#include <array>
#include <cctype>

#include "engine/input/input_event.hpp"

namespace engine {
namespace {

// A key's value is its position here, so an added or moved KeyCode needs the same change in this
// list. The array's size comes from KeyCode::Count, and a surplus name does not compile.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kKeys = {
    "None",      "A",   "B",         "C",       "D",           "E",    "F",     "G",     "H",     "I",
    "J",         "K",   "L",         "M",       "N",           "O",    "P",     "Q",     "R",     "S",
    "T",         "U",   "V",         "W",       "X",           "Y",    "Z",     "0",     "1",     "2",
    "3",         "4",   "5",         "6",       "7",           "8",    "9",     "Space", "Enter", "Escape",
    "Backspace", "Tab", "LeftShift", "LeftAlt", "LeftControl", "Left", "Right", "Up",    "Down",  "F11",
};
// A list that is too short still compiles, with empty names filling the end, so the last entry is
// compared. Two names swapped in the middle would pass, so the order between has to be kept by
// hand.
static_assert(kKeys.back() == "F11", "one name for every key, in KeyCode order");

constexpr std::array<std::string_view, static_cast<std::size_t>(PadButton::Count)> kButtons = {
    "none",      "south",     "east",       "west",         "north",         "back",   "guide",
    "start",     "leftstick", "rightstick", "leftshoulder", "rightshoulder", "dpup",   "dpdown",
    "dpleft",    "dpright",   "stickleft",  "stickright",   "stickup",       "stickdown",
};
static_assert(kButtons.back() == "stickdown", "one name for every button, in PadButton order");

// No entry here stands for "none": position 0 is a real axis, which is why PadAxisFromName skips
// nothing.
constexpr std::array<std::string_view, static_cast<std::size_t>(PadAxis::Count)> kAxes = {
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values other than EOF, and a plain char may be
           // negative, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Letter case does not matter: "escape" and "Escape" name the same key. The position of the name, or the
// table's size when there is none; the table's first `skip` entries are never matched.
template <std::size_t N>
std::size_t FindName(const std::array<std::string_view, N>& names, std::string_view name, std::size_t skip) {
  for (std::size_t i = skip; i < N; ++i)
    if (SameIgnoringCase(names[i], name)) return i;
  return N;
}

template <class Enum, std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, Enum value) {
  const auto index = static_cast<std::size_t>(value);
  // A value past the table, or a negative one, which the cast turns into a huge index, takes the
  // first entry's name.
  return index < N ? names[index] : names[0];
}

}  // namespace

std::string_view KeyName(KeyCode key) { return NameOf(kKeys, key); }
std::string_view PadButtonName(PadButton button) { return NameOf(kButtons, button); }
std::string_view PadAxisName(PadAxis axis) { return NameOf(kAxes, axis); }

KeyCode KeyFromName(std::string_view name) {
  // Skipping entry 0 changes no result: "None" is then not found and ends as KeyCode::None, just
  // as an unknown name does.
  const std::size_t i = FindName(kKeys, name, 1);
  return i < kKeys.size() ? static_cast<KeyCode>(i) : KeyCode::None;
}

PadButton PadButtonFromName(std::string_view name) {
  const std::size_t i = FindName(kButtons, name, 1);
  return i < kButtons.size() ? static_cast<PadButton>(i) : PadButton::None;
}

// An unknown name gives PadAxis::Count, since the table has that size; a caller must test for it
// before using the axis.
PadAxis PadAxisFromName(std::string_view name) { return static_cast<PadAxis>(FindName(kAxes, name, 0)); }

}  // namespace engine
