/*
 * Gives each screen identifier its fixed name. Some names are spelled differently from their
 * enumerators, such as "Tourment" for Tournament, so a lookup by name must use the strings
 * returned here.
 */
#include "shell/screen_id.hpp"

namespace hoopduel {

std::string_view TypeScreenName(ScreenId type) {
  switch (type) {
    case ScreenId::Home: return "Home";
    case ScreenId::Shop: return "Shop";
    case ScreenId::Tournament: return "Tourment";
    case ScreenId::Mission: return "Mission";
    case ScreenId::Vs: return "Vs";
    case ScreenId::Loading: return "Loading";
    case ScreenId::Pause: return "Pause";
    case ScreenId::ResultScreen: return "ResultWindown";
    case ScreenId::LuckySpinScreen: return "SpinWindown";
    case ScreenId::Play: return "Play";
    case ScreenId::ShowReward: return "ShowReward";
    case ScreenId::TournamentWin: return "WinTourment";
    case ScreenId::FreeReward: return "FreeReward";
    case ScreenId::QuitGame: return "QuitGame";
    case ScreenId::Online: return "Online";
  }
  // Reached by values without an enumerator, such as 9, which the numbering skips.
  return "?";
}

}  // namespace hoopduel
