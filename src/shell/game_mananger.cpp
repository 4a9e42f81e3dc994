/*
 * Holds the list of screens and decides which are open. A full switch goes through OpenScreen,
 * which closes whatever doesn't match; overlays go through OpenSingle and CloseSingle, which act
 * on the first match only. The background cover is started by LoadPopUpBG and then advanced by
 * Update, with delay and LoadBG carrying its progress between frames. Pop-ups, adverts and
 * tournament resets are handed to other objects, and missing services are skipped.
 */
#include "shell/game_mananger.hpp"

#include "engine/ads/advertising.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_service.hpp"
#include "engine/core/trace.hpp"
#include "progression/misson_ctrl.hpp"
#include "progression/tourment_ctrl.hpp"
#include "shell/status.hpp"

namespace hoopduel {

void GameMananger::Awake() {
  if (!engine::ClaimService(*this)) return;
}

void GameMananger::OnDestroy() {
  engine::ReleaseService(*this);
}

void GameMananger::Start() {
  // Awake has claimed the service by now, so this check lets just the registered manager open the
  // loading screen.
  if (scene().Service<GameMananger>() == this) OpenScreen(TypeScreen::Loading);
}

void GameMananger::Update() { UpdateBackgroundCover(); }

void GameMananger::OpenScreen(TypeScreen type) {
  // The matching screen opens in its place in the walk: screens after it close after it has opened.
  for (hoopduel::Screens* screen : Screens) {
    // Open is called on every screen of this type, including one that is already showing, so Open
    // has to bear being repeated.
    if (screen->typeSceen == type) screen->Open();
    else screen->Close();
  }
}

void GameMananger::OpenScreen(hoopduel::Screens& screen) { OpenScreen(screen.typeSceen); }

hoopduel::Screens* GameMananger::FirstScreen(TypeScreen type) const {
  // List order decides between screens that share a type: the first one wins.
  for (hoopduel::Screens* screen : Screens)
    if (screen->typeSceen == type) return screen;
  return nullptr;
}

void GameMananger::OpenSingle(TypeScreen type) {
  if (hoopduel::Screens* screen = FirstScreen(type)) screen->Open();
}

void GameMananger::CloseSingle(TypeScreen type) {
  if (hoopduel::Screens* screen = FirstScreen(type)) screen->Close();
}

void GameMananger::ChangeSetting() {
  // The flag flips even without an animator, so `open` tells the panel's state by itself.
  open = !open;
  if (Anim_Setting) Anim_Setting->SetBool("Open", open);
}

void GameMananger::CloseSetting() {
  // Sets the closed state outright instead of flipping it, so calling it on a closed panel doesn't
  // open it.
  open = false;
  if (Anim_Setting) Anim_Setting->SetBool("Open", false);
}

void GameMananger::LoadPopUpBG(float seconds) {
  // Without a cover image nothing starts, and LoadBG stays as it was.
  if (!BG) return;
  BG->raycastTarget = true;
  LoadBG = true;
  delay = seconds;
  BG->color.a = 1;
}

void GameMananger::UpdateBackgroundCover() {
  if (!LoadBG || !BG) return;
  // The wait is used up first and the frame that ends it doesn't fade yet; alpha starts to fall on
  // the next update.
  if (delay > 0) {
    delay -= time().deltaTime;
    return;
  }
  // The step is the frame time, so a full fade takes one second: at 0.02 seconds a frame, alpha
  // goes 1, 0.98, 0.96 and so on. The last step is cut to land on 0, and the test below then ends
  // the fade and releases the raycast target.
  BG->color.a = engine::mathf::MoveTowards(BG->color.a, 0, time().deltaTime);
  if (BG->color.a == 0) {
    BG->raycastTarget = false;
    LoadBG = false;
  }
}

void GameMananger::ShowStatus(const std::string& text) {
  // With no TrasUI the pop-up is created without a parent.
  engine::GameObject& popUp = scene().Instantiate(StatusPreb, TrasUI ? &TrasUI->transform() : nullptr);
  // The text is set only when the prefab carries a Status with a text field; the pop-up appears
  // and the event is traced either way.
  if (Status* status = popUp.GetComponent<Status>(); status && status->Staus) status->Staus->text = text;
  engine::TraceEvent(scene(), "status", {{"text", text}});
}

void GameMananger::ShowMenuPieces(bool menuBar, bool settings) {
  if (TrasUIGenrate) TrasUIGenrate->SetActive(menuBar);
  if (TransSetting) TransSetting->SetActive(settings);
}

void GameMananger::ShowDemoCharacter(bool shown) {
  if (DemoCharacter) DemoCharacter->SetActive(shown);
}

void GameMananger::WithTournamentScreen(const std::function<void()>& work) {
  constexpr std::size_t kTournamentScreen = 3;
  // The size is checked before indexing, so a shorter list leaves the board null and the work runs
  // without it.
  engine::GameObject* board = Screens.size() > kTournamentScreen ? &Screens[kTournamentScreen]->gameObject() : nullptr;
  if (board) board->SetActive(true);
  work();
  // Switched off only after the work has returned, so the work must finish its use of the board
  // within the call.
  if (board) board->SetActive(false);
}

void GameMananger::ResetTournament() {
  // The service is looked up inside the work, once the board is on.
  WithTournamentScreen([this] {
    if (auto* tournament = scene().Service<TourmentCtrl>()) tournament->ResetTour();
  });
}

void GameMananger::ShowFullAds() {
  engine::log::Info("Show");
  if (auto* ads = scene().Service<engine::Advertising>()) ads->ShowFullScreen();
}

void GameMananger::ShowBanner() {
  engine::log::Info("Show");
  if (auto* ads = scene().Service<engine::Advertising>()) ads->ShowBanner();
}

void GameMananger::Rate() {
  if (auto* ads = scene().Service<engine::Advertising>()) ads->OpenRating();
}

void GameMananger::RewardVideo(std::function<void()> action) {
  auto* ads = scene().Service<engine::Advertising>();
  if (!ads) return;
  // The action is moved into the callback, which can outlast this call; `this` is captured as a
  // bare pointer, so the manager has to live until the callback has run.
  ads->ShowRewardedVideo([this, action = std::move(action)](bool watched) {
    engine::TraceEvent(scene(), "rewarded_video", {{"watched", watched}});
    // An unfinished video is still traced, but counts for no mission and runs no action.
    if (!watched) return;
    if (auto* missions = scene().Service<MissonCtrl>()) missions->UpdateMission(8);
    // An empty function is allowed: the video then counts for the mission alone.
    if (action) action();
  });
}

}  // namespace hoopduel
