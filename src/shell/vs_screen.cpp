#include "shell/vs_screen.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "progression/ctrl_data_game.hpp"
#include "progression/shop_ctrl.hpp"
#include "progression/tourment_ctrl.hpp"
#include "shell/game_controls.hpp"
#include "shell/game_mananger.hpp"
#include "shell/match_screens.hpp"

namespace hoopduel {
namespace {

const DataGame& Catalogue() { return CtrlDataGame::Ins->Resource; }

// Puts entry `id` of `list` on the opponent's preview (−1: the empty picture); an id the list lacks leaves the
// piece as it was.
void ShowPiece(MixAndMatchGraphic* preview, void (MixAndMatchGraphic::*put)(const std::string&), const Head& list,
               int id) {
  if (preview && DataGame::Holds(list, id, true)) (preview->*put)(Catalogue().PictureOf(list, id));
}

bool AnyPlainPiece(const Head& list) {
  return std::any_of(list.Heads.begin(), list.Heads.end(),
                     [](const InforItem& item) { return item.type != TypeItem::Item; });
}

}  // namespace

bool VsScreen::isMatchRandom = true;
std::array<int, 5> VsScreen::SkinUse{0, 0, 0, 0, 0};

void VsScreen::Set_P2(std::span<const int> Skins) {
  if (Skins.size() != SkinUse.size()) engine::log::Warn("opponent looks with {} ids instead of 5", Skins.size());
  std::copy_n(Skins.begin(), std::min(Skins.size(), SkinUse.size()), SkinUse.begin());
}

void VsScreen::Awake() {
  if (!CtrlDataGame::Ins) return;
  HeadRandoms = static_cast<int>(Catalogue().Heads.Heads.size());
  HandRandoms = static_cast<int>(Catalogue().Hands.Heads.size());
  LegRandoms = static_cast<int>(Catalogue().Leg.Heads.size());
}

void VsScreen::OnEnableScreen() {
  if (GameMananger::Ins) GameMananger::Ins->LoadPopUpBG(0.7f);
  if (isMatchRandom) RandomSprite();
  timeRandom = 3;
}

void VsScreen::EventOpen() {
  if (TapToStart) TapToStart->SetActive(false);
  stop = false;
  if (GameMananger* manager = GameMananger::Ins) {
    manager->ShowMenuPieces(false, false);
    // The home character would stand in front of the player's fighter.
    manager->ShowDemoCharacter(false);
  }
  ApplyPlayer();
  if (!isMatchRandom && CtrlDataGame::Ins) {
    ShowOpponentHead();
    ShowOpponentHand(false);
    ShowOpponentLeg(false);
    if (P2) P2->Apply();
  }
  if (TextOpponent) TextOpponent->text = OpponentName();
  if (TextHeader) TextHeader->text = MatchHeading();
}

std::string VsScreen::MatchHeading() const {
  if (isMatchRandom) return "QUICK MATCH";
  const bool final = TourmentCtrl::Ins && TourmentCtrl::Ins->isFinalMatchTour();
  return final ? "TOURNAMENT FINAL" : "TOURNAMENT";
}

void VsScreen::Update() {
  if (timeRandom >= 0) {
    timeRandom -= scene().time().deltaTime;
    return;
  }
  if (TapToStart) TapToStart->SetActive(true);
  const auto* input = scene().Service<engine::Input>();
  // A tap, or the menu's press key or button for a player at a keyboard or pad.
  const bool start = input && (input->GetPointerDown() || GameControls::Of(scene()).Press.Down(*input));
  if (start && GameMananger::Ins) GameMananger::Ins->OpenScreen(TypeScreen::Play);
}

void VsScreen::ApplyPlayer() {
  CtrlDataGame* data = CtrlDataGame::Ins;
  if (!P1 || !data) return;
  P1->Attachment_Head(data->GetHead());
  P1->Attachment_Hand(data->GetHand());
  P1->Attachment_Item_Hand(data->GetItemHand());
  P1->Attachment_Leg(data->GetLeg());
  P1->Attachment_Item_Leg(data->GetItemLeg());
  P1->Apply();
}

void VsScreen::RandomSprite() {
  if (!CtrlDataGame::Ins || HeadRandoms == 0 || HandRandoms == 0 || LegRandoms == 0) return;
  engine::Random& random = scene().random();
  SkinUse[0] = random.Range(0, HeadRandoms);
  SkinUse[1] = random.Range(0, HandRandoms);
  SkinUse[2] = random.Range(0, HandRandoms);
  SkinUse[3] = random.Range(0, LegRandoms);
  SkinUse[4] = random.Range(0, LegRandoms);
  ShowOpponentHead();
  ShowOpponentHand(true);
  ShowOpponentLeg(true);
  if (P2) P2->Apply();
}

void VsScreen::ShowOpponentHead() {
  ShowPiece(P2, &MixAndMatchGraphic::Attachment_Head, Catalogue().Heads, SkinUse[0]);
}

void VsScreen::ShowOpponentHand(bool draw) {
  const Head& hands = Catalogue().Hands;
  if (ShopCtrl::HandKind(SkinUse[1]) == TypeItem::Item) {
    // A tournament look whose hand is only an item keeps the hand pictures shown before.
    if (!draw || !AnyPlainPiece(hands)) return;
    while (ShopCtrl::HandKind(SkinUse[1]) == TypeItem::Item) SkinUse[1] = scene().random().Range(0, HandRandoms);
  }
  const bool withItem =
      ShopCtrl::HandKind(SkinUse[1]) == TypeItem::Default && ShopCtrl::HandKind(SkinUse[2]) == TypeItem::Item;
  if (!withItem) SkinUse[2] = -1;
  ShowPiece(P2, &MixAndMatchGraphic::Attachment_Hand, hands, SkinUse[1]);
  ShowPiece(P2, &MixAndMatchGraphic::Attachment_Item_Hand, hands, SkinUse[2]);
}

void VsScreen::ShowOpponentLeg(bool draw) {
  const Head& legs = Catalogue().Leg;
  if (ShopCtrl::LegKind(SkinUse[3]) == TypeItem::Item) {
    if (draw && AnyPlainPiece(legs)) {
      while (ShopCtrl::LegKind(SkinUse[3]) == TypeItem::Item) SkinUse[3] = scene().random().Range(0, LegRandoms);
    } else {
      // A tournament look whose leg is only an item wears the first leg, and no item.
      SkinUse[3] = 0;
      SkinUse[4] = -1;
    }
  }
  const bool withItem =
      ShopCtrl::LegKind(SkinUse[3]) == TypeItem::Default && ShopCtrl::LegKind(SkinUse[4]) == TypeItem::Item;
  if (!withItem) SkinUse[4] = -1;
  ShowPiece(P2, &MixAndMatchGraphic::Attachment_Leg, legs, SkinUse[3]);
  ShowPiece(P2, &MixAndMatchGraphic::Attachment_Item_Leg, legs, SkinUse[4]);
}

}  // namespace hoopduel
