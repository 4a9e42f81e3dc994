/*
 * Gives each screen type its name as text, through a switch without a default so that compilers
 * which check enum switches can warn when a new type has no case.
 */
#include "shell/type_screen.hpp"

namespace hoopduel {

std::string_view TypeScreenName(TypeScreen type) {
  switch (type) {
    case TypeScreen::Home: return "Home";
    case TypeScreen::Shop: return "Shop";
    case TypeScreen::Tourment: return "Tourment";
    case TypeScreen::Mission: return "Mission";
    case TypeScreen::Vs: return "Vs";
    case TypeScreen::Loading: return "Loading";
    case TypeScreen::Pause: return "Pause";
    case TypeScreen::ResultWindown: return "ResultWindown";
    case TypeScreen::SpinWindown: return "SpinWindown";
    case TypeScreen::Play: return "Play";
    case TypeScreen::ShowReward: return "ShowReward";
    case TypeScreen::WinTourment: return "WinTourment";
    case TypeScreen::FreeReward: return "FreeReward";
    case TypeScreen::QuitGame: return "QuitGame";
  }
  // Reached only by a value outside the cases above, such as a number cast to the enum.
  return "?";
}

}  // namespace hoopduel
