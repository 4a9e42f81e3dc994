#include "shell/result_windown.hpp"

#include "engine/core/log.hpp"
#include "match/ctrl_game_play.hpp"
#include "progression/ctrl_data_game.hpp"
#include "progression/misson_ctrl.hpp"
#include "progression/tourment_ctrl.hpp"
#include "shell/audio_ctrl.hpp"
#include "shell/game_mananger.hpp"
#include "shell/match_screens.hpp"
#include "shell/vs_screen.hpp"

namespace hoopduel {
namespace {

void CountMission(int id) {
  if (MissonCtrl::Ins) MissonCtrl::Ins->UpdateMission(id);
}

void Enable(engine::Component* widget, bool on) {
  if (widget) widget->SetEnabled(on);
}

// A banner or its glow comes and goes with everything on it.
void Show(engine::Image* picture, bool on) {
  if (picture) picture->gameObject().SetActive(on);
}

}  // namespace

void ResultWindown::OnEnable() { CountMission(0); }

void ResultWindown::EventOpen() {
  if (Coins) Coins->SetActive(true);
  Enable(t_Reward, true);
  if (X2_Coins) X2_Coins->SetInteractable(true);
  GameMananger* manager = GameMananger::Ins;
  if (manager) manager->isGameOver = true;
  const CtrlGamePlay* match = CtrlGamePlay::Ins;
  const int player = match ? match->ScoreAI : 0;  // ScoreAI holds the player's points
  const int cpu = match ? match->ScorePlayer : 0;
  if (t_Match) t_Match->text = std::to_string(player) + "-" + std::to_string(cpu);
  if (TextOpponent) TextOpponent->text = OpponentName();
  const bool won = player > cpu;
  ShowVictory(won);
  if (won) {
    PlaySound(scene(), "win");
    if (VsScreen::isMatchRandom) {
      SetReward(kQuickMatchWin, true);
      if (cpu == 0) CountMission(3);
    } else {
      SettleTournamentWin();
    }
  } else {
    PlaySound(scene(), "lose");
    CountMission(7);
    SetReward(0, true);
  }
  CountMission(VsScreen::isMatchRandom ? 0 : 1);
  if (CtrlDataGame* data = CtrlDataGame::Ins) Load(data->EquippedLook(), VsScreen::SkinUse);
  if (X2_Coins) X2_Coins->SetInteractable(reward > 0);
}

void ResultWindown::ShowVictory(bool won) {
  Show(VisibleVictory[0], won);
  Show(Win, won);
  Show(VisibleVictory[1], !won);
  Show(Lose, !won);
}

void ResultWindown::SettleTournamentWin() {
  GameMananger* manager = GameMananger::Ins;
  TourmentCtrl* tournament = TourmentCtrl::Ins;
  if (tournament && tournament->isFinalMatchTour()) {
    CountMission(2);
    SetReward(kTournamentWin, true);
    if (manager) {
      manager->OpenSingle(TypeScreen::WinTourment);
      manager->ResetTournament();
    }
    return;
  }
  // A won round of the bracket pays nothing yet: the player moves on.
  if (Coins) Coins->SetActive(false);
  SetReward(0, false);
  if (manager && tournament) {
    manager->WithTournamentScreen([tournament] {
      tournament->SetMatchPlayer();
      tournament->LoadTour();
    });
  }
}

void ResultWindown::SetReward(int coins, bool shown) {
  reward = coins;
  if (t_Reward) t_Reward->text = std::to_string(coins);
  Enable(t_Reward, shown);
  if (coins > 0 && CtrlDataGame::Ins) CtrlDataGame::Ins->AddCoin(coins, "match reward");
}

void ResultWindown::NextMatch() {
  GameMananger* manager = GameMananger::Ins;
  if (!manager) return;
  manager->ShowFullAds();
  if (!VsScreen::isMatchRandom) {
    manager->LoadPopUpBG(0.5f);
    const CtrlGamePlay* match = CtrlGamePlay::Ins;
    if (match && match->ScoreAI < match->ScorePlayer) manager->ResetTournament();
    manager->OpenScreen(TypeScreen::Tourment);
    return;
  }
  if (CtrlGamePlay::Ins) CtrlGamePlay::Ins->SelectAI();
  manager->OpenScreen(TypeScreen::Vs);
  VsScreen::isMatchRandom = true;
}

void ResultWindown::ShowFullBackHome() {
  if (!GameMananger::Ins) return;
  GameMananger::Ins->ShowFullAds();
  GameMananger::Ins->OpenScreen(TypeScreen::Home);
}

void ResultWindown::X2_Reward_Ads() {
  if (!GameMananger::Ins) return;
  if (reward == 0) {
    GameMananger::Ins->ShowStatus("No Reward For You");
    return;
  }
  GameMananger::Ins->RewardVideo([this] { X2_Reward(); });
}

void ResultWindown::X2_Reward() {
  if (CtrlDataGame::Ins) CtrlDataGame::Ins->AddCoin(reward, "double reward");
  if (X2_Coins) X2_Coins->SetInteractable(false);
}

void ResultWindown::X2_Coins_Ads() {
  if (GameMananger::Ins) GameMananger::Ins->RewardVideo([this] { X2_Coin(); });
}

void ResultWindown::X2_Coin() {
  if (t_Reward) t_Reward->text = std::to_string(2 * reward);
  engine::log::Info("Reward : {}", reward);
  X2_Reward();
}

void ResultWindown::Load(const std::array<int, 5>& p1, const std::array<int, 5>& p2) {
  if (P1) P1->ApplySkin(p1);
  if (P2) P2->ApplySkin(p2);
}

void ResultWindown::PlayAgain() {
  if (CtrlGamePlay::Ins) CtrlGamePlay::Ins->PlayAgain();
}

}  // namespace hoopduel
