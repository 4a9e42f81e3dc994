#include "shell/screen_home.hpp"

#include "progression/mix_and_match_graphic.hpp"
#include "engine/core/math.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "match/ctrl_game_play.hpp"
#include "progression/ctrl_data_game.hpp"
#include "shell/game_mananger.hpp"

namespace hoopduel {

void ScreenHome::EventOpen() {
  // A first run (or a stored date that is no date) stores today: the reward is due at once.
  GetTimeSave();
  if (RewardDay) RewardDay->SetActive(isOpenReward());
  if (GameMananger* manager = scene().Service<GameMananger>()) {
    manager->ShowMenuPieces(true, true);
    manager->ShowDemoCharacter(true);
  }
  DressHomeCharacter();
}

void ScreenHome::DressHomeCharacter() {
  CtrlDataGame* data = scene().Service<CtrlDataGame>();
  if (!HomeCharacter || !data) return;
  data->GetItemHand();  // an item key never written yet becomes "nothing worn"
  data->GetItemLeg();
  HomeCharacter->ApplySkin(data->EquippedLook());
}

void ScreenHome::Play() {
  if (auto* match = scene().Service<CtrlGamePlay>()) match->SelectAI();
  GameMananger* manager = scene().Service<GameMananger>();
  if (!manager) return;
  manager->isMatchRandom = true;
  manager->OpenScreen(TypeScreen::Vs);
}

// The date check stands guard too: a second tap, or a video ending after a plain claim, pays nothing.
void ScreenHome::GetRewardDay() {
  if (!isOpenReward()) return;
  if (auto* manager = scene().Service<GameMananger>()) manager->OpenSingle(TypeScreen::FreeReward);
  if (RewardDay) RewardDay->SetActive(false);
  SaveNextDay();
}

void ScreenHome::GetRewardAds() {
  if (auto* manager = scene().Service<GameMananger>()) manager->RewardVideo([this] { GetRewardDay(); });
}

bool ScreenHome::isOpenReward() { return time_save::isOpenReward(Store(), scene().clock().Today()); }
void ScreenHome::SaveNextDay() { time_save::SaveNextDay(Store(), scene().clock().Today()); }
TimeSave ScreenHome::GetTimeSave() { return time_save::GetTimeSave(Store(), scene().clock().Today()); }

void ScreenHome::Update() {
  if (!Shiny.empty()) ActiveShiny(i);
  RandomShiny();
}

// The row: the current highlight crosses its button in two seconds, then the row starts over at the next one.
void ScreenHome::ActiveShiny(int id) {
  engine::Shine* shine = Shiny[static_cast<std::size_t>(id)];
  shine->sweep = engine::mathf::MoveTowards(shine->sweep, engine::Shine::kEnd, time().deltaTime);
  if (shine->sweep != engine::Shine::kEnd) return;
  for (engine::Shine* each : Shiny) each->sweep = engine::Shine::kStart;
  i = (i + 1) % static_cast<int>(Shiny.size());
}

// The single highlight sweeps backwards, one pass every two and a half seconds.
void ScreenHome::RandomShiny() {
  if (!SingleShiny) return;
  if (SingleShiny->sweep == engine::Shine::kStart) {
    SingleShiny->sweep = engine::Shine::kEnd;
    return;
  }
  SingleShiny->sweep = engine::mathf::MoveTowards(SingleShiny->sweep, engine::Shine::kStart, 0.8f * time().deltaTime);
}

}  // namespace hoopduel
