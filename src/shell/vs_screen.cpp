#include "shell/vs_screen.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "progression/ctrl_data_game.hpp"
#include "progression/shop_ctrl.hpp"
#include "progression/tourment_ctrl.hpp"
#include "actors/game_controls.hpp"
#include "shell/game_mananger.hpp"
#include "shell/match_screens.hpp"

namespace hoopduel {
namespace {

// Puts entry `id` of `list` on the opponent's preview (−1: the empty picture); an id the list lacks leaves the
// piece as it was.
void ShowPiece(MixAndMatchGraphic* preview, void (MixAndMatchGraphic::*put)(const std::string&),
               const DataGame& catalogue, const Head& list, int id) {
  if (preview && DataGame::Holds(list, id, true)) (preview->*put)(catalogue.PictureOf(list, id));
}

bool AnyPlainPiece(const Head& list) {
  return std::any_of(list.Heads.begin(), list.Heads.end(),
                     [](const InforItem& item) { return item.type != TypeItem::Item; });
}

// What the shop says a hand or leg id is; without a shop every piece is a plain one.
auto PieceKinds(const ShopCtrl* shop, TypeItem (ShopCtrl::*kindOf)(int) const) {
  return [shop, kindOf](int id) { return shop ? (shop->*kindOf)(id) : TypeItem::Default; };
}

}  // namespace

void VsScreen::Awake() {
  const CtrlDataGame* data = scene().Service<CtrlDataGame>();
  if (!data) return;
  const DataGame& catalogue = data->Resource;
  HeadRandoms = static_cast<int>(catalogue.Heads.Heads.size());
  HandRandoms = static_cast<int>(catalogue.Hands.Heads.size());
  LegRandoms = static_cast<int>(catalogue.Leg.Heads.size());
}

void VsScreen::OnEnableScreen() {
  GameMananger* manager = scene().Service<GameMananger>();
  if (manager) manager->LoadPopUpBG(0.7f);
  if (!manager || manager->isMatchRandom) RandomSprite();
  timeRandom = 3;
}

void VsScreen::EventOpen() {
  if (TapToStart) TapToStart->SetActive(false);
  stop = false;
  GameMananger* manager = scene().Service<GameMananger>();
  if (manager) {
    manager->ShowMenuPieces(false, false);
    // The home character would stand in front of the player's fighter.
    manager->ShowDemoCharacter(false);
  }
  ApplyPlayer();
  const bool quickMatch = !manager || manager->isMatchRandom;
  if (CtrlDataGame* data = scene().Service<CtrlDataGame>(); data && !quickMatch) {
    ShowOpponentHead(*data);
    ShowOpponentHand(*data, false);
    ShowOpponentLeg(*data, false);
    if (P2) P2->Apply();
  }
  if (TextOpponent) TextOpponent->text = OpponentName(scene());
  if (TextHeader) TextHeader->text = MatchHeading(quickMatch);
}

std::string VsScreen::MatchHeading(bool quickMatch) const {
  if (quickMatch) return "QUICK MATCH";
  const TourmentCtrl* tournament = scene().Service<TourmentCtrl>();
  return tournament && tournament->isFinalMatchTour() ? "TOURNAMENT FINAL" : "TOURNAMENT";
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
  if (!start) return;
  if (auto* manager = scene().Service<GameMananger>()) manager->OpenScreen(TypeScreen::Play);
}

void VsScreen::ApplyPlayer() {
  CtrlDataGame* data = scene().Service<CtrlDataGame>();
  if (!P1 || !data) return;
  P1->Attachment_Head(data->GetHead());
  P1->Attachment_Hand(data->GetHand());
  P1->Attachment_Item_Hand(data->GetItemHand());
  P1->Attachment_Leg(data->GetLeg());
  P1->Attachment_Item_Leg(data->GetItemLeg());
  P1->Apply();
}

void VsScreen::RandomSprite() {
  CtrlDataGame* data = scene().Service<CtrlDataGame>();
  if (!data || HeadRandoms == 0 || HandRandoms == 0 || LegRandoms == 0) return;
  engine::Random& random = scene().random();
  EquipButtonExample::Look& look = data->SkinUse;
  look[0] = random.Range(0, HeadRandoms);
  look[1] = random.Range(0, HandRandoms);
  look[2] = random.Range(0, HandRandoms);
  look[3] = random.Range(0, LegRandoms);
  look[4] = random.Range(0, LegRandoms);
  ShowOpponentHead(*data);
  ShowOpponentHand(*data, true);
  ShowOpponentLeg(*data, true);
  if (P2) P2->Apply();
}

void VsScreen::ShowOpponentHead(const CtrlDataGame& data) {
  ShowPiece(P2, &MixAndMatchGraphic::Attachment_Head, data.Resource, data.Resource.Heads, data.SkinUse[0]);
}

void VsScreen::ShowOpponentHand(CtrlDataGame& data, bool draw) {
  const Head& hands = data.Resource.Hands;
  EquipButtonExample::Look& look = data.SkinUse;
  const auto kind = PieceKinds(scene().Service<ShopCtrl>(), &ShopCtrl::GetTypeHandByID);
  if (kind(look[1]) == TypeItem::Item) {
    // A tournament look whose hand is only an item keeps the hand pictures shown before.
    if (!draw || !AnyPlainPiece(hands)) return;
    while (kind(look[1]) == TypeItem::Item) look[1] = scene().random().Range(0, HandRandoms);
  }
  const bool withItem = kind(look[1]) == TypeItem::Default && kind(look[2]) == TypeItem::Item;
  if (!withItem) look[2] = -1;
  ShowPiece(P2, &MixAndMatchGraphic::Attachment_Hand, data.Resource, hands, look[1]);
  ShowPiece(P2, &MixAndMatchGraphic::Attachment_Item_Hand, data.Resource, hands, look[2]);
}

void VsScreen::ShowOpponentLeg(CtrlDataGame& data, bool draw) {
  const Head& legs = data.Resource.Leg;
  EquipButtonExample::Look& look = data.SkinUse;
  const auto kind = PieceKinds(scene().Service<ShopCtrl>(), &ShopCtrl::GetTypeLegByID);
  if (kind(look[3]) == TypeItem::Item) {
    if (draw && AnyPlainPiece(legs)) {
      while (kind(look[3]) == TypeItem::Item) look[3] = scene().random().Range(0, LegRandoms);
    } else {
      // A tournament look whose leg is only an item wears the first leg, and no item.
      look[3] = 0;
      look[4] = -1;
    }
  }
  const bool withItem = kind(look[3]) == TypeItem::Default && kind(look[4]) == TypeItem::Item;
  if (!withItem) look[4] = -1;
  ShowPiece(P2, &MixAndMatchGraphic::Attachment_Leg, data.Resource, legs, look[3]);
  ShowPiece(P2, &MixAndMatchGraphic::Attachment_Item_Leg, data.Resource, legs, look[4]);
}

}  // namespace hoopduel
