#include "progression/free_reward_screen.hpp"

#include "progression/ctrl_data_game.hpp"
#include "shell/game_mananger.hpp"

namespace hoopduel {

void FreeRewardScreen::EventOpen() {
  if (CtrlDataGame::Ins) CtrlDataGame::Ins->AddCoin(kCoins, "free reward");
  if (GameMananger::Ins) GameMananger::Ins->ShowDemoCharacter(false);
}

// Runs for a hidden pop-up too, whenever the game switches screens: only a pop-up that was up gives the
// fighter back to the home screen under it.
void FreeRewardScreen::EventClose() {
  if (IsShown() && GameMananger::Ins) GameMananger::Ins->ShowDemoCharacter(true);
}

void FreeRewardScreen::GetReward() {
  if (CtrlDataGame::Ins) CtrlDataGame::Ins->AddCoin(kCoins, "free reward");
  if (GameMananger::Ins) GameMananger::Ins->CloseSingle(TypeScreen::FreeReward);
}

}  // namespace hoopduel
