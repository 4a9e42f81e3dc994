#include "progression/free_reward_screen.hpp"

#include "progression/ctrl_data_game.hpp"
#include "shell/game_mananger.hpp"

namespace hoopduel {

void FreeRewardScreen::EventOpen() {
  if (CtrlDataGame::Ins) CtrlDataGame::Ins->AddCoin(kCoins, "free reward");
}

void FreeRewardScreen::GetReward() {
  if (CtrlDataGame::Ins) CtrlDataGame::Ins->AddCoin(kCoins, "free reward");
  if (GameMananger::Ins) GameMananger::Ins->CloseSingle(TypeScreen::FreeReward);
}

}  // namespace hoopduel
