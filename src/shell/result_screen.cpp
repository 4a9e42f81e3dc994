/*
 * Presents a match that MatchSettlement has already settled: EventOpen reads the result and reward
 * from it and fills the banners, score, names, coin row and buttons. A won bracket round also
 * moves the tournament on while the screen opens, whereas a lost one is reset later, in NextMatch.
 * The doubled reward goes through the settlement too, so this screen keeps no coin count of its
 * own.
 */
#include "shell/result_screen.hpp"

#include "engine/ui/rect_transform.hpp"

#include "engine/audio/sound_player.hpp"
#include "engine/ui/ui_factory.hpp"
#include "match/match_controller.hpp"
#include "progression/profile_data.hpp"
#include "progression/match_reward.hpp"
#include "progression/tournament_controller.hpp"
#include "shell/audio_controller.hpp"
#include "shell/game_manager.hpp"
#include "shell/match_screens.hpp"

namespace hoopduel {
namespace {

void Enable(engine::Component* widget, bool on) {
  if (widget) widget->SetEnabled(on);
}

}  // namespace

void ResultScreen::EventOpen() {
  GameManager* manager = scene().Service<GameManager>();
  if (manager) manager->isGameOver = true;
  const MatchSettlement* settlement = scene().Service<MatchSettlement>();
  // With no settlement in the scene, the screen falls back to a default result and reward instead
  // of failing.
  const MatchResult result = settlement ? settlement->Result() : MatchResult{};
  const MatchReward reward = settlement ? settlement->Reward() : MatchReward{};
  if (ScoreText) ScoreText->text = std::to_string(result.playerPoints) + "-" + std::to_string(result.cpuPoints);
  if (TextOpponent) TextOpponent->text = OpponentName(scene());
  if (TextPlayer) TextPlayer->text = PlayerName(scene());
  // In a two-player match one of the people at the screen has won either way, so the winning
  // banner and sound are used whatever Won() says, and NEXT gives way to the notice that nothing
  // is paid.
  const bool two = result.kind == MatchKind::TwoPlayers;
  if (two) ShowTwoPlayerResult(result);
  else ShowVictory(result.Won());
  engine::PlaySound(scene(), result.Won() || two ? "win" : "lose");
  ShowReward(reward.coins, reward.shown);
  engine::ui::SetShown(NoReward, two);
  engine::ui::SetShown(Next, !two);
  // Without NEXT, HOME and REPLAY share the row's middle.
  PlaceOnRow(Home, two ? -115.0f : -230.0f);
  PlaceOnRow(PlayAgainButton, two ? 115.0f : 0.0f);
  const bool bracket = result.kind == MatchKind::TournamentRound || result.kind == MatchKind::TournamentFinal;
  // Both conditions matter: a quick match has no bracket to move, and a lost round must stay where
  // it is until NextMatch resets it.
  if (result.Won() && bracket) AdvanceTournament(result.kind == MatchKind::TournamentFinal);
  if (const ProfileData* data = scene().Service<ProfileData>()) Load(data->EquippedLook(), data->OpponentLook);
}

// A banner or its glow comes and goes with everything on it.
void ResultScreen::ShowVictory(bool won) {
  if (WinLabel) WinLabel->text = "VICTORY!";
  engine::ui::SetShown(VictoryBanners[0], won);
  engine::ui::SetShown(Win, won);
  engine::ui::SetShown(VictoryBanners[1], !won);
  engine::ui::SetShown(Lose, !won);
}

void ResultScreen::PlaceOnRow(engine::Button* button, float x) {
  if (auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr) rect->anchoredPosition.x = x;
}

void ResultScreen::ShowTwoPlayerResult(const MatchResult& result) {
  // ShowVictory writes "VICTORY!" into the label, so it has to run before the winner's name
  // replaces that text.
  ShowVictory(true);
  if (WinLabel) WinLabel->text = result.Won() ? "P1 WINS!" : "P2 WINS!";
}

// The coin row and the video that doubles it are there only when the match paid something.
void ResultScreen::ShowReward(int coins, bool shown) {
  engine::ui::SetShown(Coins, shown);
  if (RewardText) RewardText->text = std::to_string(coins);
  Enable(RewardText, shown);
  if (X2_Coins) {
    X2_Coins->gameObject().SetActive(shown);
    // Showing and pressing are decided separately: a reward that is shown but worth 0 leaves the
    // button visible and disabled.
    X2_Coins->SetInteractable(coins > 0);
  }
}

// A won final opens the trophy and starts a new bracket; a won round moves the player on in this one.
void ResultScreen::AdvanceTournament(bool final) {
  GameManager* manager = scene().Service<GameManager>();
  TournamentController* tournament = scene().Service<TournamentController>();
  if (!manager) return;
  if (final) {
    manager->OpenSingle(ScreenId::TournamentWin);
    manager->ResetTournament();
    return;
  }
  if (!tournament) return;
  // The bracket is updated in a callback handed to the manager; it holds only the tournament
  // pointer, not this screen.
  manager->WithTournamentScreen([tournament] {
    tournament->SetMatchPlayer();
    tournament->LoadTour();
  });
}

void ResultScreen::NextMatch() {
  GameManager* manager = scene().Service<GameManager>();
  if (!manager) return;
  manager->ShowFullAds();
  MatchController* match = scene().Service<MatchController>();
  if (!manager->isQuickMatch) {
    manager->FadeInBackgroundCover(0.5f);
    // A won round was already advanced when this screen opened, so only a loss needs work here.
    // With 3 points to 5 the bracket starts again before its screen opens.
    if (match && match->PlayerPoints < match->CpuPoints) {
      manager->ResetTournament();
      manager->ShowStatus("Knocked out: a new tournament begins");
    }
    manager->OpenScreen(ScreenId::Tournament);
    return;
  }
  // The new opponent is drawn before the Vs screen opens, so that screen comes up with the level
  // already chosen.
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
  const MatchSettlement* settlement = scene().Service<MatchSettlement>();
  if (!manager) return;
  // Checked before the video is offered, so nobody watches one for a match that paid nothing.
  if (!settlement || settlement->Reward().coins <= 0) {
    manager->ShowStatus("No Reward For You");
    return;
  }
  manager->RewardVideo([this] { PayDouble(); });
}

// What the reward row shows is what the match has paid.
void ResultScreen::PayDouble() {
  MatchSettlement* settlement = scene().Service<MatchSettlement>();
  // The settlement decides whether the double is granted; on a refusal the row and the button stay
  // as they were. Paid() is read only after a grant, so the text shows the new total.
  if (!settlement || !settlement->PayDouble()) return;
  if (RewardText) RewardText->text = std::to_string(settlement->Paid());
  if (X2_Coins) X2_Coins->SetInteractable(false);
}

void ResultScreen::Load(const std::array<int, 5>& p1, const std::array<int, 5>& p2) {
  if (P1) P1->ApplySkin(p1);
  if (P2) P2->ApplySkin(p2);
}

void ResultScreen::PlayAgain() {
  if (auto* match = scene().Service<MatchController>()) match->PlayAgain();
}

}  // namespace hoopduel
