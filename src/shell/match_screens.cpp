#include "shell/match_screens.hpp"

#include <algorithm>

#include "actors/character.hpp"
#include "engine/ads/advertising.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/trace.hpp"
#include "match/ctrl_game_play.hpp"
#include "progression/ctrl_data_game.hpp"
#include "shell/audio_ctrl.hpp"
#include "shell/game_mananger.hpp"
#include "shell/setting_ctrl.hpp"
#include "shell/vs_screen.hpp"

namespace hoopduel {
namespace {

void ShowToggle(const std::array<engine::Button*, 2>& buttons, bool on) {
  if (buttons[0]) buttons[0]->gameObject().SetActive(on);
  if (buttons[1]) buttons[1]->gameObject().SetActive(!on);
}

}  // namespace

std::string OpponentName() {
  const CtrlGamePlay* match = CtrlGamePlay::Ins;
  return match && match->AI ? match->AI->gameObject().Name() : "CPU";
}

void ResumeMatch() {
  if (GameMananger::Ins) GameMananger::Ins->isGamePause = false;
  if (CtrlGamePlay::Ins) CtrlGamePlay::Ins->ActiveRigidBody(true);
}

// ---- loading ----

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
  // The bar shows the slower of the two: the time it is given and the loading work done so far.
  const std::size_t total = Work.size();
  if (!Work.empty()) {
    Work.front()();
    Work.erase(Work.begin());
  }
  const float workDone = total == 0 ? 1 : 1 - static_cast<float>(Work.size()) / static_cast<float>(total);
  if (Time_Loading <= time && Work.empty()) {
    if (GameMananger::Ins) GameMananger::Ins->OpenScreen(TypeScreen::Home);
    return;
  }
  time += scene().time().deltaTime * speed;
  if (Img_Loading) Img_Loading->fillAmount = std::min(time / Time_Loading, workDone);
}

// ---- in-game ----

void GamePlayWindown::EventOpen() {
  if (auto* ads = scene().Service<engine::Advertising>()) ads->HideBanner();
  if (AudioCtrl::Ins) AudioCtrl::Ins->Pause("BG");
  GameMananger* manager = GameMananger::Ins;
  if (manager) {
    manager->ShowMenuPieces(false, false);
    manager->ShowDemoCharacter(false);
  }
  if (CtrlDataGame::Ins) CtrlDataGame::Ins->ApplyPlayer();
  if (manager) {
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
  if (TextOpponent) TextOpponent->text = OpponentName();
  TraceOpponent();
}

void GamePlayWindown::TraceOpponent() {
  engine::TraceEvent(scene(), "opponent", {{"level", OpponentName()}, {"isMatchRandom", VsScreen::isMatchRandom},
                                           {"SkinUse", VsScreen::SkinUse}});
}

void GamePlayWindown::EventClose() {
  // Closing runs on every exclusive switch; only a shown in-game screen brings the banner back.
  if (gameObject().ActiveSelf() && GameMananger::Ins) GameMananger::Ins->ShowBanner();
  if (AudioCtrl::Ins) AudioCtrl::Ins->ContinuePlay("BG");
}

void GamePlayWindown::PauseMatch() {
  if (GameMananger::Ins) GameMananger::Ins->OpenSingle(TypeScreen::Pause);
  if (CtrlGamePlay::Ins) CtrlGamePlay::Ins->ActiveRigidBody(false);
}

// ---- pause ----

void PauseWindown::EventOpen() {
  ShowSettings();
  if (GameMananger::Ins) GameMananger::Ins->isGamePause = true;
}

void PauseWindown::EventClose() { scene().time().timeScale = 1; }

void PauseWindown::ResumeGame() {
  Close();
  ResumeMatch();
}

void PauseWindown::ShowPopUpQuitGame() {
  if (!GameMananger::Ins) return;
  if (VsScreen::isMatchRandom) {
    GameMananger::Ins->ShowFullAds();
    engine::log::Info("Home");
    GameMananger::Ins->OpenScreen(TypeScreen::Home);
  } else {
    engine::log::Info("Quit Game");
    GameMananger::Ins->OpenSingle(TypeScreen::QuitGame);
  }
}

void PauseWindown::ShowSettings() {
  if (!SettingCtrl::Ins) return;
  ShowToggle(Sound, SettingCtrl::Ins->isSound());
  ShowToggle(Music, SettingCtrl::Ins->isMusic());
}

void PauseWindown::ChangeMusic() {
  if (!SettingCtrl::Ins) return;
  SettingCtrl::Ins->SetMusic(SettingCtrl::Ins->isMusic() ? 0 : 1);
  ShowSettings();
  SettingCtrl::Ins->ApplySetting();
}

void PauseWindown::ChangeSound() {
  if (!SettingCtrl::Ins) return;
  SettingCtrl::Ins->SetSound(SettingCtrl::Ins->isSound() ? 0 : 1);
  ShowSettings();
  SettingCtrl::Ins->ApplySetting();
}

// ---- quit confirmation ----

void PopUpQuitGame::QuitGame() {
  if (GameMananger::Ins) GameMananger::Ins->LoadPopUpBG(0.5f);
  Invoke("Back", 0.2f, [this] { Back(); });
}

void PopUpQuitGame::Back() {
  if (!GameMananger::Ins) return;
  GameMananger::Ins->ShowFullAds();
  GameMananger::Ins->ResetTournament();
  GameMananger::Ins->OpenScreen(TypeScreen::Home);
}

void PopUpQuitGame::BackToGame() {
  Close();
  if (GameMananger::Ins) GameMananger::Ins->CloseSingle(TypeScreen::Pause);
  ResumeMatch();
}

}  // namespace hoopduel
