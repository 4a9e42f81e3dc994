#include "progression/free_reward_screen.hpp"

#include "progression/ctrl_data_game.hpp"
#include "shell/game_mananger.hpp"

namespace hoopduel {

void FreeRewardScreen::EventOpen() {
  if (auto* data = scene().Service<CtrlDataGame>()) data->AddCoin(kCoins, "free reward");
  if (auto* manager = scene().Service<GameMananger>()) manager->ShowDemoCharacter(false);
}

// Runs for a hidden pop-up too, whenever the game switches screens: only a pop-up that was up gives the
// fighter back to the home screen under it.
void FreeRewardScreen::EventClose() {
  if (auto* manager = scene().Service<GameMananger>(); manager && IsShown()) manager->ShowDemoCharacter(true);
}

void FreeRewardScreen::GetReward() {
  if (auto* data = scene().Service<CtrlDataGame>()) data->AddCoin(kCoins, "free reward");
  if (auto* manager = scene().Service<GameMananger>()) manager->CloseSingle(TypeScreen::FreeReward);
}

}  // namespace hoopduel
