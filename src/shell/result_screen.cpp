#include "shell/result_screen.hpp"

#include "engine/audio/sound_player.hpp"
#include "engine/core/log.hpp"
#include "match/match_controller.hpp"
#include "progression/profile_data.hpp"
#include "progression/mission_controller.hpp"
#include "progression/tournament_controller.hpp"
#include "shell/audio_controller.hpp"
#include "shell/game_manager.hpp"
#include "shell/match_screens.hpp"

namespace hoopduel {
namespace {

void CountMission(MissionController* missions, int id) {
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

void ResultScreen::OnEnable() { CountMission(scene().Service<MissionController>(), 0); }

void ResultScreen::EventOpen() {
  if (Coins) Coins->SetActive(true);
  Enable(RewardText, true);
  if (X2_Coins) X2_Coins->SetInteractable(true);
  GameManager* manager = scene().Service<GameManager>();
  if (manager) manager->isGameOver = true;
  const bool quickMatch = !manager || manager->isQuickMatch;
  MissionController* missions = scene().Service<MissionController>();
  const MatchController* match = scene().Service<MatchController>();
  const int player = match ? match->PlayerPoints : 0;  // PlayerPoints holds the player's points
  const int cpu = match ? match->CpuPoints : 0;
  if (ScoreText) ScoreText->text = std::to_string(player) + "-" + std::to_string(cpu);
  if (TextOpponent) TextOpponent->text = OpponentName(scene());
  const bool won = player > cpu;
  ShowVictory(won);
  if (won) {
    engine::PlaySound(scene(), "win");
    if (quickMatch) {
      SetReward(kQuickMatchWin, true);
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
  if (const ProfileData* data = scene().Service<ProfileData>()) Load(data->EquippedLook(), data->OpponentLook);
  if (X2_Coins) X2_Coins->SetInteractable(reward > 0);
}

void ResultScreen::ShowVictory(bool won) {
  Show(VictoryBanners[0], won);
  Show(Win, won);
  Show(VictoryBanners[1], !won);
  Show(Lose, !won);
}

void ResultScreen::SettleTournamentWin() {
  GameManager* manager = scene().Service<GameManager>();
  TournamentController* tournament = scene().Service<TournamentController>();
  if (tournament && tournament->isFinalMatchTour()) {
    CountMission(scene().Service<MissionController>(), 2);
    SetReward(kTournamentWin, true);
    if (manager) {
      manager->OpenSingle(ScreenId::TournamentWin);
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

void ResultScreen::SetReward(int coins, bool shown) {
  reward = coins;
  if (RewardText) RewardText->text = std::to_string(coins);
  Enable(RewardText, shown);
  if (coins <= 0) return;
  if (auto* data = scene().Service<ProfileData>()) data->AddCoin(coins, "match reward");
}

void ResultScreen::NextMatch() {
  GameManager* manager = scene().Service<GameManager>();
  if (!manager) return;
  manager->ShowFullAds();
  MatchController* match = scene().Service<MatchController>();
  if (!manager->isQuickMatch) {
    manager->FadeInBackgroundCover(0.5f);
    if (match && match->PlayerPoints < match->CpuPoints) manager->ResetTournament();
    manager->OpenScreen(ScreenId::Tournament);
    return;
  }
  if (match) match->PickCpuLevel();
  manager->OpenScreen(ScreenId::Vs);
  manager->isQuickMatch = true;
}

void ResultScreen::BackHomeAfterAdvert() {
  GameManager* manager = scene().Service<GameManager>();
  if (!manager) return;
  manager->ShowFullAds();
  manager->OpenScreen(ScreenId::Home);
}

void ResultScreen::X2_Reward_Ads() {
  GameManager* manager = scene().Service<GameManager>();
  if (!manager) return;
  if (reward == 0) {
    manager->ShowStatus("No Reward For You");
    return;
  }
  manager->RewardVideo([this] { X2_Reward(); });
}

void ResultScreen::X2_Reward() {
  if (auto* data = scene().Service<ProfileData>()) data->AddCoin(reward, "double reward");
  if (X2_Coins) X2_Coins->SetInteractable(false);
}

void ResultScreen::X2_Coins_Ads() {
  if (auto* manager = scene().Service<GameManager>()) manager->RewardVideo([this] { X2_Coin(); });
}

void ResultScreen::X2_Coin() {
  if (RewardText) RewardText->text = std::to_string(2 * reward);
  engine::log::Info("Reward : {}", reward);
  X2_Reward();
}

void ResultScreen::Load(const std::array<int, 5>& p1, const std::array<int, 5>& p2) {
  if (P1) P1->ApplySkin(p1);
  if (P2) P2->ApplySkin(p2);
}

void ResultScreen::PlayAgain() {
  if (auto* match = scene().Service<MatchController>()) match->PlayAgain();
}

}  // namespace hoopduel
