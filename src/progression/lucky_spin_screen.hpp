// The lucky-spin screen, and `PrizePopup`, the prize pop-up that opens over it when the wheel stops: it shows
// the drawn segment's prize (coins, a free roll or the offered piece) and hands it out.
#pragma once

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "progression/wheel_segment.hpp"
#include "shell/game_screen.hpp"

namespace hoopduel {

class LuckySpinScreen : public GameScreen {
 public:
  // The coin bar without the settings button; the item segment offers a piece the player does not own.
  void EventOpen() override;
};

class PrizePopup : public GameScreen {
 public:
  engine::Text* reward = nullptr;
  engine::Image* imgReward = nullptr;
  engine::GameObject* FreeRollPicture = nullptr;
  engine::GameObject* TransCoin = nullptr;

  void EventOpen() override;
  void ShowReward(WheelSegment& fragment);
  void Collect();

 private:
  void ShowCoins(int coins);
};

}  // namespace hoopduel
