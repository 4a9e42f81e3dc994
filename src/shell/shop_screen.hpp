// The shop screen: the shared top bar with the coins, no settings button, and on leaving, the preview back in
// the equipped pieces so a piece only tried on does not stay on.
#pragma once

#include "shell/game_screen.hpp"

namespace hoopduel {

class ShopScreen : public GameScreen {
 public:
  void EventOpen() override;
  void EventClose() override;
  void BackHome();
};

}  // namespace hoopduel
