/*
 * Each opening rebuilds the player's side of the bracket from the scene's services: ProfileData
 * gives the look he wears, and TournamentController gives the places, the round and his current
 * key. Steps whose service is missing are skipped, so the screen still opens without them. The win
 * screen below dresses one figure in that same look and closes only itself on Continue.
 */
#include "shell/tournament_screen.hpp"

#include "progression/profile_data.hpp"
#include "progression/tournament_controller.hpp"
#include "shell/game_manager.hpp"

namespace hoopduel {
namespace {

// Four entries in Pairings mean the quarter-finals and two the semi-final; every other count, an
// empty list included, falls through to the final.
const char* RoundName(const TournamentController& tournament) {
  if (tournament.Pairings.size() == 4) return "QUARTER-FINALS";
  if (tournament.Pairings.size() == 2) return "SEMI-FINAL";
  return "FINAL";
}

}  // namespace

void TournamentScreen::EventOpen() {
  GameManager* manager = scene().Service<GameManager>();
  if (manager) manager->CloseSingle(ScreenId::ResultScreen);
  DressPlayer();
  if (manager) {
    manager->ShowMenuPieces(false, false);
    manager->ShowDemoCharacter(false);
  }
  const TournamentController* tournament = scene().Service<TournamentController>();
  if (TextRound && tournament) TextRound->text = RoundName(*tournament);
  MarkPlayer();
}

void TournamentScreen::MarkPlayer() {
  TournamentController* tournament = scene().Service<TournamentController>();
  BracketPlace* place = tournament ? tournament->GetPlace(tournament->TourCurrPlayer()) : nullptr;
  const auto* card = place ? place->GetComponent<engine::RectTransform>() : nullptr;
  // With no tag, or no card for the current key, the tag is left where it last stood.
  if (!PlayerTag || !card) return;
  constexpr float kAboveCard = 16;
  // Up is towards smaller y: for a card at y 300 with height 80 the tag lands at 300 - 40 - 16 =
  // 244.
  PlayerTag->anchoredPosition = card->anchoredPosition + engine::Vector2{0, -card->sizeDelta.y / 2 - kAboveCard};
}

// The player stands at every place he has reached, in what he wears now.
void TournamentScreen::DressPlayer() {
  TournamentController* tournament = scene().Service<TournamentController>();
  const ProfileData* data = scene().Service<ProfileData>();
  if (!tournament || !data) return;
  const BracketPlace::Look look = data->EquippedLook();
  // The keys run in round order, and the walk ends after the first place without isNext, so a
  // place not yet reached is not dressed as the player.
  for (const char* key : {"V_1", "V_2_0", "V_3"}) {
    BracketPlace* place = tournament->GetPlace(key);
    if (!place) return;
    place->Skin = look;
    place->ApplyPlayer();
    if (!place->isNext) return;
  }
}

void TournamentScreen::Play() {
  if (auto* tournament = scene().Service<TournamentController>()) tournament->Play();
}

void TournamentScreen::BackHome() {
  if (auto* manager = scene().Service<GameManager>()) manager->OpenScreen(ScreenId::Home);
}

void TournamentWinScreen::ApplyGraphics() {
  const ProfileData* data = scene().Service<ProfileData>();
  if (TargetGraphic && data) BracketPlace::DressByKind(*TargetGraphic, data->Catalogue, data->EquippedLook());
}

void TournamentWinScreen::Continue() {
  if (auto* manager = scene().Service<GameManager>()) manager->CloseSingle(ScreenId::TournamentWin);
}

}  // namespace hoopduel
