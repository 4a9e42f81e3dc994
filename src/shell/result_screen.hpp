// The result screen: settles the match (the win or loss banner, the final score, coins and missions), offers
// the doubled reward for a watched video, and leads to the next match, a replay or home.
#pragma once

#include <array>

#include "progression/character_preview.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "shell/game_screen.hpp"

namespace hoopduel {

class ResultScreen : public Screens {
 public:
  static constexpr int kQuickMatchWin = 100;
  static constexpr int kTournamentWin = 500;

  std::array<engine::Image*, 2> VictoryBanners{};  // [0] on a win, [1] on a loss
  engine::Image* Win = nullptr;
  engine::Image* Lose = nullptr;
  CharacterPreview* P1 = nullptr;
  CharacterPreview* P2 = nullptr;
  engine::Text* ScoreText = nullptr;
  engine::Text* RewardText = nullptr;
  int reward = 0;
  engine::Button* X2_Coins = nullptr;
  engine::GameObject* Coins = nullptr;
  engine::Text* TextOpponent = nullptr;  // the opponent level's name beside the score

  // Every time the screen becomes active a match has been played.
  void OnEnable() override;
  void EventOpen() override;

  void NextMatch();
  void BackHomeAfterAdvert();
  void X2_Reward_Ads();
  void X2_Reward();
  void X2_Coins_Ads();
  void X2_Coin();
  void Load(const std::array<int, 5>& p1, const std::array<int, 5>& p2);
  void PlayAgain();

 private:
  void ShowVictory(bool won);
  void SettleTournamentWin();
  void SetReward(int coins, bool shown);
};

}  // namespace hoopduel
