// The home screen: the menu bar, settings and the dressed home fighter come back; PLAY starts a quick match
// against a randomly drawn CPU level; the daily-reward button shows while the reward is due and opens the
// free-reward pop-up, directly or after a video; a row of highlights and a single one sweep over the buttons.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/shine.hpp"
#include "progression/stored_records.hpp"
#include "progression/stored_value.hpp"
#include "shell/game_screen.hpp"
#include "shell/daily_reward_date.hpp"

namespace hoopduel {

class CharacterPreview;
class MatchController;

class HomeScreen : public GameScreen {
 public:
  static constexpr std::string_view Key_Get_Reward_Day = time_save::Key_Get_Reward_Day;

  engine::GameObject* DailyRewardButton = nullptr;  // shown only while the daily reward is due
  std::vector<engine::Shine*> Shiny;                // light up one after the other
  engine::Shine* SingleShiny = nullptr;             // sweeps backwards on its own
  int i = 0;                                        // the entry of Shiny sweeping now
  CharacterPreview* HomeCharacter = nullptr;

  void EventOpen() override;
  void Update() override;

  // Quick match: a new random opponent, then the versus screen.
  void Play();
  void PlayTwoPlayers();
  void ClaimDailyReward();
  void ClaimDailyRewardAfterVideo();
  bool IsRewardDue();
  void SaveNextDay();
  DailyRewardDate GetTimeSave();
  static int TotalTime(const DailyRewardDate& time) { return time_save::TotalTime(time); }
  void RandomShiny();
  void ActiveShiny(int id);

 private:
  engine::KeyValueStore& Store() const { return profile_.Of(scene()); }
  void DressHomeCharacter();
  // Puts the match's opponent on court (a drawn CPU, or the second player) and opens the versus screen.
  void OpenVersus(void (MatchController::*seat)());

  SceneProfile profile_;
};

}  // namespace hoopduel
