#include "shell/match_screens.hpp"

#include "engine/ads/advertising.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "match/ctrl_game_play.hpp"
#include "shell/audio_ctrl.hpp"
#include "shell/game_mananger.hpp"

namespace hoopduel {

void SceenLoading::OnEnableScreen() {
  time = 0;
  if (Img_Loading) Img_Loading->fillAmount = 0;
}

void SceenLoading::EventOpen() {
  if (GameMananger* manager = GameMananger::Ins) {
    manager->isGamePause = true;
    manager->isGameOver = true;
    manager->ShowMenuPieces(false, false);
    manager->ShowDemoCharacter(false);
  }
}

void SceenLoading::Update() {
  if (Time_Loading <= time) {
    if (GameMananger::Ins) GameMananger::Ins->OpenScreen(TypeScreen::Home);
    return;
  }
  time += scene().time().deltaTime * speed;
  if (Img_Loading) Img_Loading->fillAmount = time / Time_Loading;
}

void GamePlayWindown::EventOpen() {
  if (auto* ads = scene().Service<engine::Advertising>()) ads->HideBanner();
  if (AudioCtrl::Ins) AudioCtrl::Ins->Pause("BG");
  if (GameMananger* manager = GameMananger::Ins) {
    manager->ShowMenuPieces(false, false);
    manager->ShowDemoCharacter(false);
    manager->isGameOver = false;
    manager->isGamePause = false;
  }
  if (CtrlGamePlay* match = CtrlGamePlay::Ins) {
    match->isWattingStart = true;
    match->timeWattingMatch = 5;
    match->StartWatting();
  }
  PlaySound(scene(), "eff");
  scene().time().targetFrameRate = 60;
}

void GamePlayWindown::EventClose() {
  // Closing runs on every exclusive switch; only a shown in-game screen brings the banner back.
  if (gameObject().ActiveSelf() && GameMananger::Ins) GameMananger::Ins->ShowBanner();
  if (AudioCtrl::Ins) AudioCtrl::Ins->ContinuePlay("BG");
}

void PauseWindown::EventOpen() {
  if (GameMananger::Ins) GameMananger::Ins->isGamePause = true;
}

void PauseWindown::EventClose() { scene().time().timeScale = 1; }

void PauseWindown::ResumeGame() {
  Close();
  if (GameMananger::Ins) GameMananger::Ins->isGamePause = false;
  if (CtrlGamePlay::Ins) CtrlGamePlay::Ins->ActiveRigidBody(true);
}

void PauseWindown::ShowPopUpQuitGame() {
  if (!GameMananger::Ins) return;
  GameMananger::Ins->ShowFullAds();
  engine::log::Info("Home");
  GameMananger::Ins->OpenScreen(TypeScreen::Home);
}

}  // namespace hoopduel
