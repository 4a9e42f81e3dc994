// The result screen: shows the settled match (the win or loss banner, the final score, what it paid), offers
// the doubled reward for a watched video, and leads to the next match, a replay or home.
#pragma once

#include <array>

#include "progression/character_preview.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "progression/match_reward.hpp"
#include "shell/game_screen.hpp"

namespace hoopduel {

class ResultScreen : public GameScreen {
 public:
  std::array<engine::Image*, 2> VictoryBanners{};  // [0] on a win, [1] on a loss
  engine::Image* Win = nullptr;
  engine::Image* Lose = nullptr;
  CharacterPreview* P1 = nullptr;
  CharacterPreview* P2 = nullptr;
  engine::Text* ScoreText = nullptr;
  engine::Text* RewardText = nullptr;
  engine::Button* X2_Coins = nullptr;
  engine::GameObject* Coins = nullptr;
  engine::Text* TextOpponent = nullptr;  // the opponent level's name beside the score
  engine::Text* TextPlayer = nullptr;    // "YOU", or "P1"
  engine::Text* WinLabel = nullptr;      // "VICTORY!", or the winner of a two-player match
  engine::Text* NoReward = nullptr;      // a two-player match says it pays nothing
  engine::Button* Next = nullptr;
  engine::Button* Home = nullptr;
  engine::Button* PlayAgainButton = nullptr;

  void EventOpen() override;

  void NextMatch();
  void BackHomeAfterAdvert();
  // Offers the video that doubles the reward; a match that paid nothing just says so.
  void X2_Reward_Ads();
  void Load(const std::array<int, 5>& p1, const std::array<int, 5>& p2);
  void PlayAgain();

 private:
  void ShowVictory(bool won);
  // Both players are on this screen: the winner is named, nothing is paid, and the next match is theirs to
  // start again (REPLAY) or leave (HOME).
  void ShowTwoPlayerResult(const MatchResult& result);
  static void PlaceOnRow(engine::Button* button, float x);
  void ShowReward(int coins, bool shown);
  void AdvanceTournament(bool final);
  void PayDouble();
};

}  // namespace hoopduel
