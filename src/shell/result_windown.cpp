/*
 * Decides, pays and shows the result of a match in one pass. EventOpen reads the scores, picks the
 * win or loss path, counts missions and calls SetReward, which stores the amount in `reward` and
 * adds the coins to the profile at once. The doubling methods later read that same field, so it
 * must keep the base amount until the next opening.
 */
#include "shell/result_windown.hpp"

#include "engine/audio/sound_player.hpp"
#include "engine/core/log.hpp"
#include "match/ctrl_game_play.hpp"
#include "progression/ctrl_data_game.hpp"
#include "progression/misson_ctrl.hpp"
#include "progression/tourment_ctrl.hpp"
#include "shell/audio_ctrl.hpp"
#include "shell/game_mananger.hpp"
#include "shell/match_screens.hpp"

namespace hoopduel {
namespace {

void CountMission(MissonCtrl* missions, int id) {
  if (missions) missions->UpdateMission(id);
}

void Enable(engine::Component* widget, bool on) {
  if (widget) widget->SetEnabled(on);
}

// A banner or its glow comes and goes with everything on it.
void Show(engine::Image* picture, bool on) {
  if (picture) picture->gameObject().SetActive(on);
}

}  // namespace

void ResultWindown::OnEnable() { CountMission(scene().Service<MissonCtrl>(), 0); }

void ResultWindown::EventOpen() {
  // The coin row is switched back on first, because a won bracket round hides it and the screen
  // may open again after one.
  if (Coins) Coins->SetActive(true);
  Enable(t_Reward, true);
  if (X2_Coins) X2_Coins->SetInteractable(true);
  GameMananger* manager = scene().Service<GameMananger>();
  if (manager) manager->isGameOver = true;
  // Without a manager the match is treated as a quick one, so the tournament path is not taken.
  const bool quickMatch = !manager || manager->isMatchRandom;
  MissonCtrl* missions = scene().Service<MissonCtrl>();
  const CtrlGamePlay* match = scene().Service<CtrlGamePlay>();
  // The two score fields are read crosswise: ScoreAI 5 and ScorePlayer 3 give the text "5-3" and a
  // win for the player.
  const int player = match ? match->ScoreAI : 0;  // ScoreAI holds the player's points
  const int cpu = match ? match->ScorePlayer : 0;
  if (t_Match) t_Match->text = std::to_string(player) + "-" + std::to_string(cpu);
  if (TextOpponent) TextOpponent->text = OpponentName(scene());
  // A win needs strictly more points; 3-3 takes the loss path.
  const bool won = player > cpu;
  ShowVictory(won);
  if (won) {
    engine::PlaySound(scene(), "win");
    if (quickMatch) {
      SetReward(kQuickMatchWin, true);
      // Mission 3 counts only quick wins in which the CPU scored nothing, such as 5-0.
      if (cpu == 0) CountMission(missions, 3);
    } else {
      SettleTournamentWin();
    }
  } else {
    engine::PlaySound(scene(), "lose");
    CountMission(missions, 7);
    SetReward(0, true);
  }
  CountMission(missions, quickMatch ? 0 : 1);
  if (const CtrlDataGame* data = scene().Service<CtrlDataGame>()) Load(data->EquippedLook(), data->SkinUse);
  // Set last because `reward` is known only after the win or loss path has run; this overrides the
  // enabling at the top.
  if (X2_Coins) X2_Coins->SetInteractable(reward > 0);
}

void ResultWindown::ShowVictory(bool won) {
  Show(VisibleVictory[0], won);
  Show(Win, won);
  Show(VisibleVictory[1], !won);
  Show(Lose, !won);
}

void ResultWindown::SettleTournamentWin() {
  GameMananger* manager = scene().Service<GameMananger>();
  TourmentCtrl* tournament = scene().Service<TourmentCtrl>();
  // Without a tournament service the win cannot count as a final, so it falls through to the
  // unpaid path below.
  if (tournament && tournament->isFinalMatchTour()) {
    CountMission(scene().Service<MissonCtrl>(), 2);
    SetReward(kTournamentWin, true);
    if (manager) {
      manager->OpenSingle(TypeScreen::WinTourment);
      manager->ResetTournament();
    }
    return;
  }
  // A won round of the bracket pays nothing yet: the player moves on.
  if (Coins) Coins->SetActive(false);
  // Zero still has to be stored, or `reward` would keep the previous match's amount and the double
  // could pay it.
  SetReward(0, false);
  if (manager && tournament) {
    manager->WithTournamentScreen([tournament] {
      tournament->SetMatchPlayer();
      tournament->LoadTour();
    });
  }
}

// Records, shows and pays in one step. Each call with a positive amount adds coins, so a result
// must pass through here with its payout only once; zero or less changes the text and the field
// but not the balance.
void ResultWindown::SetReward(int coins, bool shown) {
  reward = coins;
  if (t_Reward) t_Reward->text = std::to_string(coins);
  Enable(t_Reward, shown);
  if (coins <= 0) return;
  if (auto* data = scene().Service<CtrlDataGame>()) data->AddCoin(coins, "match reward");
}

void ResultWindown::NextMatch() {
  GameMananger* manager = scene().Service<GameMananger>();
  if (!manager) return;
  manager->ShowFullAds();
  CtrlGamePlay* match = scene().Service<CtrlGamePlay>();
  if (!manager->isMatchRandom) {
    manager->LoadPopUpBG(0.5f);
    // The reset comes before the tournament screen opens, so the player sees the fresh bracket.
    if (match && match->ScoreAI < match->ScorePlayer) manager->ResetTournament();
    manager->OpenScreen(TypeScreen::Tourment);
    return;
  }
  if (match) match->SelectAI();
  manager->OpenScreen(TypeScreen::Vs);
  manager->isMatchRandom = true;
}

void ResultWindown::ShowFullBackHome() {
  GameMananger* manager = scene().Service<GameMananger>();
  if (!manager) return;
  manager->ShowFullAds();
  manager->OpenScreen(TypeScreen::Home);
}

void ResultWindown::X2_Reward_Ads() {
  GameMananger* manager = scene().Service<GameMananger>();
  if (!manager) return;
  if (reward == 0) {
    manager->ShowStatus("No Reward For You");
    return;
  }
  // The coins are added in the callback, not when the video is requested.
  manager->RewardVideo([this] { X2_Reward(); });
}

void ResultWindown::X2_Reward() {
  // The base amount was paid when the screen opened, so adding it once more makes the double: 50
  // and another 50 give 100.
  if (auto* data = scene().Service<CtrlDataGame>()) data->AddCoin(reward, "double reward");
  if (X2_Coins) X2_Coins->SetInteractable(false);
}

void ResultWindown::X2_Coins_Ads() {
  if (auto* manager = scene().Service<GameMananger>()) manager->RewardVideo([this] { X2_Coin(); });
}

void ResultWindown::X2_Coin() {
  // Only the text shows the doubled figure. `reward` stays at the base amount, because X2_Reward
  // adds exactly that: for 50 the row reads 100 and 50 more is paid.
  if (t_Reward) t_Reward->text = std::to_string(2 * reward);
  engine::log::Info("Reward : {}", reward);
  X2_Reward();
}

void ResultWindown::Load(const std::array<int, 5>& p1, const std::array<int, 5>& p2) {
  if (P1) P1->ApplySkin(p1);
  if (P2) P2->ApplySkin(p2);
}

void ResultWindown::PlayAgain() {
  if (auto* match = scene().Service<CtrlGamePlay>()) match->PlayAgain();
}

}  // namespace hoopduel
