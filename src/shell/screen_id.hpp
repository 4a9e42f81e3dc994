// The screen identifiers the game manager switches by, with their names: each screen's object is named by
// them, and the trace lists the screens on show by them.
#pragma once

#include <string_view>

namespace hoopduel {

enum class ScreenId {
  Home = 0,
  Shop = 1,
  Tournament = 2,
  Mission = 3,
  Vs = 4,
  Loading = 5,
  Pause = 6,
  ResultScreen = 7,
  LuckySpinScreen = 8,
  Play = 10,
  ShowReward = 11,
  TournamentWin = 12,
  FreeReward = 13,
  QuitGame = 14,
  Online = 15,
};

std::string_view TypeScreenName(ScreenId type);

}  // namespace hoopduel
