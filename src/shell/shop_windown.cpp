#include "shell/shop_windown.hpp"

#include "progression/shop_ctrl.hpp"
#include "shell/game_mananger.hpp"

namespace hoopduel {

void ShopWindown::EventOpen() {
  if (GameMananger::Ins) {
    GameMananger::Ins->ShowMenuPieces(true, false);
    GameMananger::Ins->ShowDemoCharacter(false);
  }
}

void ShopWindown::EventClose() {
  if (ShopCtrl::Ins) ShopCtrl::Ins->LoadSkinCurr();
}

void ShopWindown::BackHome() {
  if (GameMananger::Ins) GameMananger::Ins->OpenScreen(TypeScreen::Home);
}

}  // namespace hoopduel
