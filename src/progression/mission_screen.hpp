// The mission screen: opens at the top of its list with the coin bar and without the settings button, puts
// the claimable rows first and stacks the rows on show in that order.
#pragma once

#include "engine/ui/scroll_view.hpp"
#include "shell/game_screen.hpp"

namespace hoopduel {

class MissionScreen : public GameScreen {
 public:
  engine::ScrollView* Content = nullptr;
  float RowPitch = 110;  // canvas pixels from one row's top to the next

  void EventOpen() override;
  void LateUpdate() override;
};

}  // namespace hoopduel
