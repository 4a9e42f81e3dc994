/*
 * Has the game manager set up the menu pieces and hide the demo character on opening and the shop
 * load the current skin on closing, skipping a step whose service is absent.
 */
#include "shell/shop_screen.hpp"

#include "progression/shop_controller.hpp"
#include "shell/game_manager.hpp"

namespace hoopduel {

void ShopScreen::EventOpen() {
  if (GameManager* manager = scene().Service<GameManager>()) {
    manager->ShowMenuPieces(true, false);
    manager->ShowDemoCharacter(false);
  }
}

void ShopScreen::EventClose() {
  if (auto* shop = scene().Service<ShopController>()) shop->LoadSkinCurr();
}

void ShopScreen::BackHome() {
  if (auto* manager = scene().Service<GameManager>()) manager->OpenScreen(ScreenId::Home);
}

}  // namespace hoopduel
