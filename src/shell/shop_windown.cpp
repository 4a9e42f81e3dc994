/*
 * On opening, the game manager sets up the menu pieces and hides the demo character; on closing,
 * the shop loads the current skin; a missing service skips its step.
 */
#include "shell/shop_windown.hpp"

#include "progression/shop_ctrl.hpp"
#include "shell/game_mananger.hpp"

namespace hoopduel {

void ShopWindown::EventOpen() {
  if (GameMananger* manager = scene().Service<GameMananger>()) {
    manager->ShowMenuPieces(true, false);
    manager->ShowDemoCharacter(false);
  }
}

void ShopWindown::EventClose() {
  if (auto* shop = scene().Service<ShopCtrl>()) shop->LoadSkinCurr();
}

void ShopWindown::BackHome() {
  if (auto* manager = scene().Service<GameMananger>()) manager->OpenScreen(TypeScreen::Home);
}

}  // namespace hoopduel
