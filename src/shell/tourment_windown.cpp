/*
 * Opening the bracket screen closes the result window, dresses the player's places in the pieces
 * he wears, names the round and moves the tag to his current card. TourmentCtrl owns the bracket,
 * finds a place by its key and starts the match. The win screen puts the same equipped look on a
 * single figure.
 */
#include "shell/tourment_windown.hpp"

#include "progression/ctrl_data_game.hpp"
#include "progression/tourment_ctrl.hpp"
#include "shell/game_mananger.hpp"

namespace hoopduel {
namespace {

// The length of List_Rivial decides: 4 is the quarter-finals, 2 the semi-final, and any other
// length, even 0, reads as the final.
const char* RoundName(const TourmentCtrl& tournament) {
  if (tournament.List_Rivial.size() == 4) return "QUARTER-FINALS";
  if (tournament.List_Rivial.size() == 2) return "SEMI-FINAL";
  return "FINAL";
}

}  // namespace

void TourmentWindown::EventOpen() {
  GameMananger* manager = scene().Service<GameMananger>();
  if (manager) manager->CloseSingle(TypeScreen::ResultWindown);
  DressPlayer();
  if (manager) {
    manager->ShowMenuPieces(false, false);
    manager->ShowDemoCharacter(false);
  }
  const TourmentCtrl* tournament = scene().Service<TourmentCtrl>();
  if (TextRound && tournament) TextRound->text = RoundName(*tournament);
  MarkPlayer();
}

void TourmentWindown::MarkPlayer() {
  TourmentCtrl* tournament = scene().Service<TourmentCtrl>();
  UI_Tourment_Rivial* place = tournament ? tournament->GetTourmnet(tournament->TourCurrPlayer()) : nullptr;
  const auto* card = place ? place->GetComponent<engine::RectTransform>() : nullptr;
  if (!PlayerTag || !card) return;
  constexpr float kAboveCard = 16;
  // Smaller y is higher up. A card at y 200 that is 100 high puts the tag at 200 - 50 - 16 = 134.
  PlayerTag->anchoredPosition = card->anchoredPosition + engine::Vector2{0, -card->sizeDelta.y / 2 - kAboveCard};
}

// The player stands at every place he has reached, in what he wears now.
void TourmentWindown::DressPlayer() {
  TourmentCtrl* tournament = scene().Service<TourmentCtrl>();
  const CtrlDataGame* data = scene().Service<CtrlDataGame>();
  if (!tournament || !data) return;
  const UI_Tourment_Rivial::Look look = data->EquippedLook();
  for (const char* key : {"V_1", "V_2_0", "V_3"}) {
    UI_Tourment_Rivial* place = tournament->GetTourmnet(key);
    if (!place) return;
    place->Skin = look;
    place->ApplyPlayer();
    // isNext opens the way to the following place. With it set on V_1 alone, V_1 and V_2_0 are
    // dressed and V_3 is left as it was.
    if (!place->isNext) return;
  }
}

void TourmentWindown::Play() {
  if (auto* tournament = scene().Service<TourmentCtrl>()) tournament->Play();
}

void TourmentWindown::BackHome() {
  if (auto* manager = scene().Service<GameMananger>()) manager->OpenScreen(TypeScreen::Home);
}

void WinTourmentScreen::ApplyGraphics() {
  const CtrlDataGame* data = scene().Service<CtrlDataGame>();
  if (TargetGraphic && data) UI_Tourment_Rivial::DressByKind(*TargetGraphic, data->Resource, data->EquippedLook());
}

void WinTourmentScreen::Continue() {
  if (auto* manager = scene().Service<GameMananger>()) manager->CloseSingle(TypeScreen::WinTourment);
}

}  // namespace hoopduel
