// The free-reward pop-up of the daily reward: opening it pays the coins at once, and its collect button pays
// the same again and closes it. The home fighter steps aside while it is up.
#pragma once

#include "shell/game_screen.hpp"

namespace hoopduel {

class FreeRewardScreen : public GameScreen {
 public:
  static constexpr int kCoins = 500;  // paid on opening, and again on collecting

  void EventOpen() override;
  void EventClose() override;
  void GetReward();
};

}  // namespace hoopduel
