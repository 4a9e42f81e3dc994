#include "shell/screen_home.hpp"

#include "match/ctrl_game_play.hpp"
#include "shell/game_mananger.hpp"
#include "shell/vs_screen.hpp"

namespace hoopduel {

void ScreenHome::EventOpen() {
  if (GameMananger* manager = GameMananger::Ins) {
    manager->ShowMenuPieces(true, true);
    manager->ShowDemoCharacter(true);
  }
}

void ScreenHome::PlayQuickMatch() {
  if (CtrlGamePlay::Ins) CtrlGamePlay::Ins->SelectAI();
  VsScreen::isMatchRandom = true;
  if (GameMananger::Ins) GameMananger::Ins->OpenScreen(TypeScreen::Vs);
}

void ScreenHome::OpenShop() {
  if (GameMananger::Ins) GameMananger::Ins->OpenScreen(TypeScreen::Shop);
}

void ScreenHome::OpenTournament() {
  if (GameMananger::Ins) GameMananger::Ins->OpenScreen(TypeScreen::Tourment);
}

}  // namespace hoopduel
