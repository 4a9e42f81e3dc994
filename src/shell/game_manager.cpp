/*
 * Switches the game's screens and holds the state they share. OpenScreen walks the whole list,
 * opening screens of one type and closing the others, while OpenSingle and CloseSingle touch one
 * screen and leave the rest as they are. Start opens the loading screen once Awake has claimed the
 * service, and Update drives the background cover's fade. Tournament resets and adverts are passed
 * on to their services, and nothing happens when a service is absent.
 */
#include "shell/game_manager.hpp"

#include "engine/ads/advertising.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_service.hpp"
#include "engine/core/trace.hpp"
#include "progression/mission_controller.hpp"
#include "progression/tournament_controller.hpp"
#include "shell/status_popup.hpp"

namespace hoopduel {

void GameManager::Awake() {
  if (!engine::ClaimService(*this)) return;
}

void GameManager::OnDestroy() {
  engine::ReleaseService(*this);
}

void GameManager::Start() {
  // Only the manager registered as the service opens the first screen; another one leaves the
  // screens alone.
  if (scene().Service<GameManager>() == this) OpenScreen(ScreenId::Loading);
}

void GameManager::Update() { UpdateBackgroundCover(); }

void GameManager::OpenScreen(ScreenId type) {
  // The matching screen opens in its place in the walk: screens after it close after it has opened.
  for (hoopduel::GameScreen* screen : Screens) {
    // Every screen of the type opens, even one already open, and a type that no screen has closes
    // them all.
    if (screen->typeScreen == type) screen->Open();
    else screen->Close();
  }
}

void GameManager::OpenScreen(hoopduel::GameScreen& screen) { OpenScreen(screen.typeScreen); }

// Returns the earliest screen of the type in list order, or null, which makes the single open and
// close do nothing.
hoopduel::GameScreen* GameManager::FirstScreen(ScreenId type) const {
  for (hoopduel::GameScreen* screen : Screens)
    if (screen->typeScreen == type) return screen;
  return nullptr;
}

void GameManager::OpenSingle(ScreenId type) {
  if (hoopduel::GameScreen* screen = FirstScreen(type)) screen->Open();
}

void GameManager::CloseSingle(ScreenId type) {
  if (hoopduel::GameScreen* screen = FirstScreen(type)) screen->Close();
}

void GameManager::ChangeSetting() {
  open = !open;
  if (Anim_Setting) Anim_Setting->SetBool("Open", open);
}

void GameManager::FadeInBackgroundCover(float seconds) {
  if (!BackgroundCover) return;
  // The cover is opaque at once and stays a raycast target until the fade is over. Calling this
  // again during a fade starts the wait and the fade afresh.
  BackgroundCover->raycastTarget = true;
  coverFading = true;
  delay = seconds;
  BackgroundCover->color.a = 1;
}

void GameManager::UpdateBackgroundCover() {
  if (!coverFading || !BackgroundCover) return;
  if (delay > 0) {
    delay -= time().deltaTime;
    return;
  }
  // Alpha falls by one per second after the wait: with a delay of 2 the cover holds for about two
  // seconds, then takes about one more to clear. MoveTowards stops exactly on its target, which
  // the comparison with 0 below relies on.
  BackgroundCover->color.a = engine::mathf::MoveTowards(BackgroundCover->color.a, 0, time().deltaTime);
  if (BackgroundCover->color.a == 0) {
    BackgroundCover->raycastTarget = false;
    coverFading = false;
  }
}

void GameManager::ShowStatus(const std::string& text, std::optional<float> seconds) {
  engine::GameObject& popUp = scene().Instantiate(StatusPrefab, PopUpParent ? &PopUpParent->transform() : nullptr);
  StatusPopup* status = popUp.GetComponent<StatusPopup>();
  if (status && status->Message) status->Message->text = text;
  // Without `seconds` the pop-up keeps the life time its prefab came with.
  if (status && seconds) status->timeLife = *seconds;
  engine::TraceEvent(scene(), "status", {{"text", text}});
}

void GameManager::ShowMenuPieces(bool menuBar, bool settings) {
  if (MenuBar) MenuBar->SetActive(menuBar);
  if (SettingsButton) SettingsButton->SetActive(settings);
}

void GameManager::ShowDemoCharacter(bool shown) {
  if (DemoCharacter) DemoCharacter->SetActive(shown);
}

void GameManager::WithTournamentScreen(const std::function<void()>& work) {
  constexpr std::size_t kTournamentScreen = 3;
  // With fewer than four screens there is no board to switch, but the work still runs.
  engine::GameObject* board = Screens.size() > kTournamentScreen ? &Screens[kTournamentScreen]->gameObject() : nullptr;
  if (board) board->SetActive(true);
  work();
  // The board ends up off whatever its state was before, so a caller that wants it visible has to
  // open it afterwards.
  if (board) board->SetActive(false);
}

void GameManager::ResetTournament() {
  WithTournamentScreen([this] {
    if (auto* tournament = scene().Service<TournamentController>()) tournament->ResetTour();
  });
}

void GameManager::ShowFullAds() {
  if (auto* ads = scene().Service<engine::Advertising>()) ads->ShowFullScreen();
}

void GameManager::ShowBanner() {
  if (auto* ads = scene().Service<engine::Advertising>()) ads->ShowBanner();
}

void GameManager::RewardVideo(std::function<void()> action) {
  auto* ads = scene().Service<engine::Advertising>();
  // Without an advert service the action is dropped, not run for free.
  if (!ads) return;
  // The callback owns the action, since it may run after this call has returned. It also captures
  // this manager, which must still exist when the video reports back.
  ads->ShowRewardedVideo([this, action = std::move(action)](bool watched) {
    engine::TraceEvent(scene(), "rewarded_video", {{"watched", watched}});
    if (!watched) return;
    // The mission is counted before the action runs, so the action already sees the updated
    // progress.
    if (auto* missions = scene().Service<MissionController>()) missions->UpdateMission(8);
    if (action) action();
  });
}

}  // namespace hoopduel
