#include "shell/home_screen.hpp"

#include "progression/character_preview.hpp"
#include "engine/core/math.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "match/match_controller.hpp"
#include "progression/profile_data.hpp"
#include "shell/game_manager.hpp"

namespace hoopduel {

void HomeScreen::EventOpen() {
  // A first run (or a stored date that is no date) stores today: the reward is due at once.
  GetTimeSave();
  if (DailyRewardButton) DailyRewardButton->SetActive(IsRewardDue());
  if (GameManager* manager = scene().Service<GameManager>()) {
    manager->ShowMenuPieces(true, true);
    manager->ShowDemoCharacter(true);
  }
  DressHomeCharacter();
}

void HomeScreen::DressHomeCharacter() {
  ProfileData* data = scene().Service<ProfileData>();
  if (!HomeCharacter || !data) return;
  data->GetItemHand();  // an item key never written yet becomes "nothing worn"
  data->GetItemLeg();
  HomeCharacter->ApplySkin(data->EquippedLook());
}

void HomeScreen::Play() { OpenVersus(&MatchController::PickCpuLevel); }

// A couch match: the second player takes the CPU's half, and the versus screen shows both players.
void HomeScreen::PlayTwoPlayers() { OpenVersus(&MatchController::SeatSecondPlayer); }

void HomeScreen::OpenVersus(void (MatchController::*seat)()) {
  if (auto* match = scene().Service<MatchController>()) (match->*seat)();
  GameManager* manager = scene().Service<GameManager>();
  if (!manager) return;
  manager->isQuickMatch = true;
  manager->OpenScreen(ScreenId::Vs);
}

// The date check stands guard too: a second tap, or a video ending after a plain claim, pays nothing.
void HomeScreen::ClaimDailyReward() {
  if (!IsRewardDue()) return;
  if (auto* manager = scene().Service<GameManager>()) manager->OpenSingle(ScreenId::FreeReward);
  if (DailyRewardButton) DailyRewardButton->SetActive(false);
  SaveNextDay();
}

void HomeScreen::ClaimDailyRewardAfterVideo() {
  if (auto* manager = scene().Service<GameManager>()) manager->RewardVideo([this] { ClaimDailyReward(); });
}

bool HomeScreen::IsRewardDue() { return time_save::IsRewardDue(Store(), scene().clock().Today()); }
void HomeScreen::SaveNextDay() { time_save::SaveNextDay(Store(), scene().clock().Today()); }
DailyRewardDate HomeScreen::GetTimeSave() { return time_save::GetTimeSave(Store(), scene().clock().Today()); }

void HomeScreen::Update() {
  if (!Shiny.empty()) ActiveShiny(i);
  RandomShiny();
}

// The row: the current highlight crosses its button in two seconds, then the row starts over at the next one.
void HomeScreen::ActiveShiny(int id) {
  engine::Shine* shine = Shiny[static_cast<std::size_t>(id)];
  shine->sweep = engine::mathf::MoveTowards(shine->sweep, engine::Shine::kEnd, time().deltaTime);
  if (shine->sweep != engine::Shine::kEnd) return;
  for (engine::Shine* each : Shiny) each->sweep = engine::Shine::kStart;
  i = (i + 1) % static_cast<int>(Shiny.size());
}

// The single highlight sweeps backwards, one pass every two and a half seconds.
void HomeScreen::RandomShiny() {
  if (!SingleShiny) return;
  if (SingleShiny->sweep == engine::Shine::kStart) {
    SingleShiny->sweep = engine::Shine::kEnd;
    return;
  }
  SingleShiny->sweep = engine::mathf::MoveTowards(SingleShiny->sweep, engine::Shine::kStart, 0.8f * time().deltaTime);
}

}  // namespace hoopduel
