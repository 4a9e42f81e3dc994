#include "shell/match_screens.hpp"

#include <algorithm>

#include "engine/audio/sound_player.hpp"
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

namespace hoopduel {
namespace {

void ShowToggle(const std::array<engine::Button*, 2>& buttons, bool on) {
  if (buttons[0]) buttons[0]->gameObject().SetActive(on);
  if (buttons[1]) buttons[1]->gameObject().SetActive(!on);
}

}  // namespace

std::string OpponentName(const engine::Scene& scene) {
  const CtrlGamePlay* match = scene.Service<CtrlGamePlay>();
  return match && match->AI ? match->AI->gameObject().Name() : "CPU";
}

void ResumeMatch(engine::Scene& scene) {
  if (auto* manager = scene.Service<GameMananger>()) manager->isGamePause = false;
  if (auto* match = scene.Service<CtrlGamePlay>()) match->ActiveRigidBody(true);
}

// ---- loading ----

void SceenLoading::OnEnableScreen() {
  time = 0;
  if (Img_Loading) Img_Loading->fillAmount = 0;
}

void SceenLoading::EventOpen() {
  if (GameMananger* manager = scene().Service<GameMananger>()) {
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
    if (auto* manager = scene().Service<GameMananger>()) manager->OpenScreen(TypeScreen::Home);
    return;
  }
  time += scene().time().deltaTime * speed;
  if (Img_Loading) Img_Loading->fillAmount = std::min(time / Time_Loading, workDone);
}

// ---- in-game ----

void GamePlayWindown::EventOpen() {
  if (auto* ads = scene().Service<engine::Advertising>()) ads->HideBanner();
  if (auto* audio = scene().Service<AudioCtrl>()) audio->Pause("BG");
  GameMananger* manager = scene().Service<GameMananger>();
  if (manager) {
    manager->ShowMenuPieces(false, false);
    manager->ShowDemoCharacter(false);
  }
  if (auto* data = scene().Service<CtrlDataGame>()) data->ApplyPlayer();
  if (manager) {
    manager->isGameOver = false;
    manager->isGamePause = false;
  }
  if (CtrlGamePlay* match = scene().Service<CtrlGamePlay>()) {
    match->isWattingStart = true;
    match->timeWattingMatch = 5;
    match->StartWatting();
  }
  engine::PlaySound(scene(), "eff");
  scene().time().targetFrameRate = 60;
  if (TextOpponent) TextOpponent->text = OpponentName(scene());
  TraceOpponent();
}

void GamePlayWindown::TraceOpponent() {
  const GameMananger* manager = scene().Service<GameMananger>();
  const CtrlDataGame* data = scene().Service<CtrlDataGame>();
  engine::TraceEvent(scene(), "opponent",
                     {{"level", OpponentName(scene())},
                      {"isMatchRandom", !manager || manager->isMatchRandom},
                      {"SkinUse", data ? data->SkinUse : EquipButtonExample::Look{}}});
}

void GamePlayWindown::EventClose() {
  // Closing runs on every exclusive switch; only a shown in-game screen brings the banner back.
  if (auto* manager = scene().Service<GameMananger>(); manager && gameObject().ActiveSelf()) manager->ShowBanner();
  if (auto* audio = scene().Service<AudioCtrl>()) audio->ContinuePlay("BG");
}

void GamePlayWindown::PauseMatch() {
  if (auto* manager = scene().Service<GameMananger>()) manager->OpenSingle(TypeScreen::Pause);
  if (auto* match = scene().Service<CtrlGamePlay>()) match->ActiveRigidBody(false);
}

// ---- pause ----

void PauseWindown::EventOpen() {
  ShowSettings();
  if (auto* manager = scene().Service<GameMananger>()) manager->isGamePause = true;
}

void PauseWindown::EventClose() { scene().time().timeScale = 1; }

void PauseWindown::ResumeGame() {
  Close();
  ResumeMatch(scene());
}

void PauseWindown::ShowPopUpQuitGame() {
  GameMananger* manager = scene().Service<GameMananger>();
  if (!manager) return;
  if (manager->isMatchRandom) {
    manager->ShowFullAds();
    engine::log::Info("Home");
    manager->OpenScreen(TypeScreen::Home);
  } else {
    engine::log::Info("Quit Game");
    manager->OpenSingle(TypeScreen::QuitGame);
  }
}

void PauseWindown::ShowSettings() {
  const SettingCtrl* settings = scene().Service<SettingCtrl>();
  if (!settings) return;
  ShowToggle(Sound, settings->isSound());
  ShowToggle(Music, settings->isMusic());
}

void PauseWindown::ChangeMusic() {
  SettingCtrl* settings = scene().Service<SettingCtrl>();
  if (!settings) return;
  settings->SetMusic(settings->isMusic() ? 0 : 1);
  ShowSettings();
  settings->ApplySetting();
}

void PauseWindown::ChangeSound() {
  SettingCtrl* settings = scene().Service<SettingCtrl>();
  if (!settings) return;
  settings->SetSound(settings->isSound() ? 0 : 1);
  ShowSettings();
  settings->ApplySetting();
}

// ---- quit confirmation ----

void PopUpQuitGame::QuitGame() {
  if (auto* manager = scene().Service<GameMananger>()) manager->LoadPopUpBG(0.5f);
  Invoke("Back", 0.2f, [this] { Back(); });
}

void PopUpQuitGame::Back() {
  GameMananger* manager = scene().Service<GameMananger>();
  if (!manager) return;
  manager->ShowFullAds();
  manager->ResetTournament();
  manager->OpenScreen(TypeScreen::Home);
}

void PopUpQuitGame::BackToGame() {
  Close();
  if (auto* manager = scene().Service<GameMananger>()) manager->CloseSingle(TypeScreen::Pause);
  ResumeMatch(scene());
}

}  // namespace hoopduel
