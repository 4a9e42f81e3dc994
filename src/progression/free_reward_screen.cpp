#include "progression/free_reward_screen.hpp"

#include "progression/profile_data.hpp"
#include "shell/game_manager.hpp"

namespace hoopduel {

void FreeRewardScreen::EventOpen() {
  if (auto* data = scene().Service<ProfileData>()) data->AddCoin(kCoins, "free reward");
  if (auto* manager = scene().Service<GameManager>()) manager->ShowDemoCharacter(false);
}

// Runs for a hidden pop-up too, whenever the game switches screens: only a pop-up that was up gives the
// fighter back to the home screen under it.
void FreeRewardScreen::EventClose() {
  if (auto* manager = scene().Service<GameManager>(); manager && IsShown()) manager->ShowDemoCharacter(true);
}

void FreeRewardScreen::GetReward() {
  if (auto* data = scene().Service<ProfileData>()) data->AddCoin(kCoins, "free reward");
  if (auto* manager = scene().Service<GameManager>()) manager->CloseSingle(ScreenId::FreeReward);
}

}  // namespace hoopduel
