/*
 * Takes the player from loading into a match and out again by setting flags on the game manager
 * and calling the match controller. Opening the loading screen marks the game paused and over;
 * opening the in-game screen clears both flags and starts the match. Pausing has two halves, the
 * manager's pause flag and the stopped bodies, and ResumeMatch undoes both for the pause screen
 * and the quit question alike. Services are looked up at each use, and a missing one skips its
 * step.
 */
#include "shell/match_screens.hpp"

#include <algorithm>

#include "engine/audio/sound_player.hpp"
#include "actors/character.hpp"
#include "engine/ads/advertising.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/trace.hpp"
#include "engine/ui/ui_factory.hpp"
#include "match/match_controller.hpp"
#include "progression/profile_data.hpp"
#include "shell/audio_controller.hpp"
#include "shell/game_manager.hpp"
#include "shell/player_marker.hpp"
#include "shell/settings_controller.hpp"

namespace hoopduel {
namespace {

void ShowToggle(const std::array<engine::Button*, 2>& buttons, bool on) {
  if (buttons[0]) buttons[0]->gameObject().SetActive(on);
  if (buttons[1]) buttons[1]->gameObject().SetActive(!on);
}

}  // namespace

std::string PlayerName(const engine::Scene& scene) {
  const MatchController* match = scene.Service<MatchController>();
  return match && match->TwoPlayers() ? "P1" : "YOU";
}

std::string OpponentName(const engine::Scene& scene) {
  const MatchController* match = scene.Service<MatchController>();
  // Asked before the AI's name, so a couch match says "P2" even if an AI is set; "CPU" is left for
  // a match without an AI, or no match controller.
  if (match && match->TwoPlayers()) return "P2";
  return match && match->AI ? match->AI->gameObject().Name() : "CPU";
}

void ResumeMatch(engine::Scene& scene) {
  if (auto* manager = scene.Service<GameManager>()) manager->isGamePause = false;
  if (auto* match = scene.Service<MatchController>()) match->SetBodiesSimulated(true);
}

// ---- loading ----

void LoadingScreen::OnEnableScreen() {
  // Runs at each activation, so a loading screen shown again starts its bar from empty.
  time = 0;
  if (LoadingBar) LoadingBar->fillAmount = 0;
}

void LoadingScreen::EventOpen() {
  if (GameManager* manager = scene().Service<GameManager>()) {
    manager->isGamePause = true;
    manager->isGameOver = true;
    manager->ShowMenuPieces(false, false);
    manager->ShowDemoCharacter(false);
  }
}

void LoadingScreen::Update() {
  // The bar shows the slower of the two: the time it is given and the loading work done so far.
  const std::size_t total = Work.size();
  // One step runs per Update, taken from the front, so the steps keep the order in which they were
  // added.
  if (!Work.empty()) {
    Work.front()();
    Work.erase(Work.begin());
  }
  // A frame that starts with no work counts as fully done, which also avoids dividing zero by
  // zero.
  const float workDone = total == 0 ? 1 : 1 - static_cast<float>(Work.size()) / static_cast<float>(total);
  // Tested before this frame's time is added, so the frame that reaches LoadingSeconds still draws
  // its bar and home opens in a later Update.
  if (LoadingSeconds <= time && Work.empty()) {
    if (auto* manager = scene().Service<GameManager>()) manager->OpenScreen(ScreenId::Home);
    return;
  }
  time += scene().time().deltaTime * speed;
  // workDone is at most 1 and so caps a time that overshoots: 2.01 of 2 seconds gives 1.005, and
  // the bar gets 1.
  if (LoadingBar) LoadingBar->fillAmount = std::min(time / LoadingSeconds, workDone);
}

// ---- in-game ----

void PlayScreen::EventOpen() {
  if (auto* ads = scene().Service<engine::Advertising>()) ads->HideBanner();
  if (auto* audio = scene().Service<AudioController>()) audio->Pause("BG");
  GameManager* manager = scene().Service<GameManager>();
  if (manager) {
    manager->ShowMenuPieces(false, false);
    manager->ShowDemoCharacter(false);
  }
  if (auto* data = scene().Service<ProfileData>()) data->ApplyPlayer();
  if (manager) {
    manager->isGameOver = false;
    manager->isGamePause = false;
  }
  if (MatchController* match = scene().Service<MatchController>()) {
    // Both wait fields are written before StartMatch, so anything it reads from them belongs to
    // this match and not to the one before.
    match->isWaitingStart = true;
    match->startWaitSeconds = 5;
    match->StartMatch();
  }
  engine::PlaySound(scene(), "eff");
  scene().time().targetFrameRate = 60;
  if (TextOpponent) TextOpponent->text = OpponentName(scene());
  if (TextPlayer) TextPlayer->text = PlayerName(scene());
  if (auto* marker = gameObject().GetComponent<PlayerMarker>(); marker && marker->Label)
    marker->Label->text = PlayerName(scene());
  const MatchController* match = scene().Service<MatchController>();
  const bool couch = match && match->TwoPlayers();
  engine::ui::SetShown(CouchButtons, couch);
  // The opposite of the couch buttons, so one set shows at a time. The entries are used unchecked
  // and must not be null.
  for (engine::GameObject* single : SingleButtons) single->SetActive(!couch);
  TraceOpponent();
}

// Without a game manager the match is traced as random, and without profile data the look is a
// default one.
void PlayScreen::TraceOpponent() {
  const GameManager* manager = scene().Service<GameManager>();
  const ProfileData* data = scene().Service<ProfileData>();
  engine::TraceEvent(scene(), "opponent",
                     {{"level", OpponentName(scene())},
                      {"isMatchRandom", !manager || manager->isQuickMatch},
                      {"SkinUse", data ? data->OpponentLook : CharacterDresser::Look{}}});
}

// GameScreen::Close calls this before it deactivates the object, so ActiveSelf still tells whether
// the screen was on show. The music resumes either way.
void PlayScreen::EventClose() {
  // Closing runs on every exclusive switch; only a shown in-game screen brings the banner back.
  if (auto* manager = scene().Service<GameManager>(); manager && gameObject().ActiveSelf()) manager->ShowBanner();
  if (auto* audio = scene().Service<AudioController>()) audio->Resume("BG");
}

void PlayScreen::PauseMatch() {
  if (auto* manager = scene().Service<GameManager>()) manager->OpenSingle(ScreenId::Pause);
  if (auto* match = scene().Service<MatchController>()) match->SetBodiesSimulated(false);
}

// ---- pause ----

void PauseScreen::EventOpen() {
  ShowSettings();
  if (auto* manager = scene().Service<GameManager>()) manager->isGamePause = true;
}

// Sets a fixed 1 rather than restoring a saved value, so closing a hidden or already closed pause
// screen does no harm.
void PauseScreen::EventClose() { scene().time().timeScale = 1; }

void PauseScreen::ResumeGame() {
  Close();
  ResumeMatch(scene());
}

void PauseScreen::ShowQuitConfirm() {
  GameManager* manager = scene().Service<GameManager>();
  if (!manager) return;
  // A quick match goes home without asking. Otherwise the quit question comes first, because its
  // Back also resets the tournament.
  if (manager->isQuickMatch) {
    manager->ShowFullAds();
    manager->OpenScreen(ScreenId::Home);
  } else {
    manager->OpenSingle(ScreenId::QuitGame);
  }
}

void PauseScreen::ShowSettings() {
  const SettingsController* settings = scene().Service<SettingsController>();
  if (!settings) return;
  ShowToggle(Sound, settings->isSound());
  ShowToggle(Music, settings->isMusic());
}

void PauseScreen::ChangeMusic() {
  SettingsController* settings = scene().Service<SettingsController>();
  if (!settings) return;
  // The getter's answer is turned round: music on stores 0, music off stores 1. ShowSettings reads
  // the setting back, so it has to come after this call or the old button would stay up.
  settings->SetMusic(settings->isMusic() ? 0 : 1);
  ShowSettings();
  settings->ApplySettings();
}

void PauseScreen::ChangeSound() {
  SettingsController* settings = scene().Service<SettingsController>();
  if (!settings) return;
  settings->SetSound(settings->isSound() ? 0 : 1);
  ShowSettings();
  settings->ApplySettings();
}

// ---- quit confirmation ----

void QuitConfirmScreen::QuitGame() {
  if (auto* manager = scene().Service<GameManager>()) manager->FadeInBackgroundCover(0.5f);
  // Back is put off by 0.2 so that the cover is already on its way when the screens change.
  Invoke("Back", 0.2f, [this] { Back(); });
}

void QuitConfirmScreen::Back() {
  GameManager* manager = scene().Service<GameManager>();
  if (!manager) return;
  manager->ShowFullAds();
  manager->ResetTournament();
  manager->OpenScreen(ScreenId::Home);
}

void QuitConfirmScreen::BackToGame() {
  Close();
  // The pause screen is closed through the manager and not through its ResumeGame, so ResumeMatch
  // has to be called here as well.
  if (auto* manager = scene().Service<GameManager>()) manager->CloseSingle(ScreenId::Pause);
  ResumeMatch(scene());
}

}  // namespace hoopduel
