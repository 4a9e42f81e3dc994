/*
 * Presents both characters before a match and waits for the input that starts it. The opponent's
 * look is kept in ProfileData::OpponentLook, with slots 0 to 4 for head, hand, hand item, leg and
 * leg item: drawn at random for a quick match, copied from the second player with two players, and
 * otherwise used as already set. The ShowOpponent methods correct impossible hand and leg pairings
 * in that look itself and then send the pictures to P2. Update lets pads join and, once tapDelay
 * has run out, opens the Play screen.
 */
#include "shell/vs_screen.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/core/trace.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/ui_factory.hpp"
#include "engine/ui/ui_system.hpp"
#include "progression/profile_data.hpp"
#include "progression/shop_controller.hpp"
#include "progression/tournament_controller.hpp"
#include "actors/game_controls.hpp"
#include "shell/court_host.hpp"
#include "shell/game_manager.hpp"
#include "match/match_controller.hpp"
#include "shell/match_screens.hpp"

namespace hoopduel {
namespace {

// Puts entry `id` of `list` on the opponent's preview (−1: the empty picture); an id the list lacks leaves the
// piece as it was.
void ShowPiece(CharacterPreview* preview, void (CharacterPreview::*put)(const std::string&),
               const ItemCatalogue& catalogue, const PieceList& list, int id) {
  if (preview && ItemCatalogue::Holds(list, id, true)) (preview->*put)(catalogue.PictureOf(list, id));
}

// Asked before the redraw loops, which end only when they hit a piece that is not an item.
bool AnyPlainPiece(const PieceList& list) {
  return std::any_of(list.Heads.begin(), list.Heads.end(),
                     [](const ItemInfo& item) { return item.type != ItemKind::Item; });
}

// What the shop says a hand or leg id is; without a shop every piece is a plain one.
auto PieceKinds(const ShopController* shop, ItemKind (ShopController::*kindOf)(int) const) {
  // The returned function holds the bare shop pointer, so use it at once and do not store it.
  return [shop, kindOf](int id) { return shop ? (shop->*kindOf)(id) : ItemKind::Default; };
}

}  // namespace

void VsScreen::Awake() {
  const ProfileData* data = scene().Service<ProfileData>();
  if (!data) return;
  const ItemCatalogue& catalogue = data->Catalogue;
  // These counts bound the random draws, and DrawOpponentLook does nothing while any of them is 0.
  HeadCount = static_cast<int>(catalogue.Heads.Heads.size());
  HandCount = static_cast<int>(catalogue.Hands.Heads.size());
  LegCount = static_cast<int>(catalogue.Leg.Heads.size());
}

void VsScreen::OnEnableScreen() {
  GameManager* manager = scene().Service<GameManager>();
  if (manager) manager->FadeInBackgroundCover(0.7f);
  // Two players come first, so the second player's own look is used even in a quick match. A
  // missing manager counts as a quick match, here as in EventOpen; a tournament draws nothing and
  // keeps the look it was given.
  if (TwoPlayers()) {
    if (ProfileData* data = scene().Service<ProfileData>()) ShowSecondPlayer(*data);
  } else if (!manager || manager->isQuickMatch) {
    DrawOpponentLook();
  }
  // Seconds during which Update ignores the start input, so a tap meant for the previous screen
  // does not skip this one.
  tapDelay = 3;
}

bool VsScreen::TwoPlayers() const {
  const MatchController* match = scene().Service<MatchController>();
  return match && match->TwoPlayers();
}

void VsScreen::ShowSecondPlayer(ProfileData& data) {
  // Copied into the opponent's slots so that the same ShowOpponent methods serve both cases. They
  // are told not to draw, as a look the player chose must not be replaced by a random one.
  data.OpponentLook = data.SecondPlayerLook();
  ShowOpponentHead(data);
  ShowOpponentHand(data, false);
  ShowOpponentLeg(data, false);
  if (P2) P2->Apply();
}

// The family is a slot of the look: 0 for the head, 1 for the hand, 3 for the leg. Slots 2 and 4
// hold items and are refused, as is any other number.
void VsScreen::StepSecondPlayerPiece(int family) {
  ProfileData* data = scene().Service<ProfileData>();
  const ShopController* shop = scene().Service<ShopController>();
  if (!data || !shop || (family != 0 && family != 1 && family != 3)) return;
  const ShopTab tab = family == 0 ? ShopTab::Shop_Head : family == 1 ? ShopTab::Shop_Hand : ShopTab::Shop_Leg;
  // For a head this holds the leg lookup, but the loop below never calls it then, since family ==
  // 0 passes first.
  const auto kind = family == 1 ? PieceKinds(shop, &ShopController::GetTypeHandByID)
                                : PieceKinds(shop, &ShopController::GetTypeLegByID);
  // Owned pieces (no longer for sale) a character can wear on their own (an item goes over a plain piece).
  std::vector<int> owned;
  for (const ItemSave& piece : shop->GetData(tab))
    if (!piece.isBuy && (family == 0 || kind(piece.id) != ItemKind::Item)) owned.push_back(piece.id);
  if (owned.empty()) return;
  CharacterDresser::Look look = data->SecondPlayerLook();
  const auto at = std::find(owned.begin(), owned.end(), look[static_cast<std::size_t>(family)]);
  // Steps to the next owned piece and wraps round. With 2, 5 and 9 owned, 5 gives 9 and 9 gives 2;
  // a piece not in the list also gives 2.
  look[static_cast<std::size_t>(family)] = at == owned.end() || at + 1 == owned.end() ? owned.front() : *(at + 1);
  // An item sits one slot after its hand or leg, and changing the piece takes the item off.
  if (family != 0) look[static_cast<std::size_t>(family) + 1] = -1;
  data->SetSecondPlayerLook(look);
  engine::TraceEvent(scene(), "player2_look", {{"look", look}});
  ShowSecondPlayer(*data);
}

// Under each name: his keys, and his pad or how to join with one.
void VsScreen::ShowDevices() {
  const GameControls& controls = GameControls::Of(scene());
  // Null when the host is of another kind; both seats then count as having no pad and show the
  // hint to join.
  const auto* host = dynamic_cast<const CourtHost*>(HostOf(scene()));
  const auto keys = [](const engine::InputBinding& l, const engine::InputBinding& r, const engine::InputBinding& j,
                       const engine::InputBinding& s) {
    return "KEYS " + GameControls::ToText(l) + " " + GameControls::ToText(r) + " " + GameControls::ToText(j) + " " +
           GameControls::ToText(s);
  };
  const std::string sets[] = {keys(controls.P1_Left, controls.P1_Right, controls.P1_Jump, controls.P1_Swing),
                              keys(controls.P2_Left, controls.P2_Right, controls.P2_Jump, controls.P2_Swing)};
  for (int seat = 0; seat < 2; ++seat) {
    engine::Text* text = TextDevices[static_cast<std::size_t>(seat)];
    // Pads count from 0 but are shown from 1, so pad 0 reads "PAD 1"; -1 means the seat has none.
    const int pad = host ? host->Seat(seat).pad : -1;
    if (text)
      text->text = sets[seat] + "\n" + (pad >= 0 ? "PAD " + std::to_string(pad + 1) : "PAD: PRESS A BUTTON TO JOIN");
  }
}

void VsScreen::JoinPads() {
  auto* host = dynamic_cast<CourtHost*>(HostOf(scene()));
  const auto* input = scene().Service<engine::Input>();
  if (!host || !input) return;
  bool joined = false;
  for (const engine::InputEvent& e : input->FrameEvents())
    if (e.type == engine::InputEvent::Type::PadButtonDown) {
      // Every button press is offered to the host, and the texts are rewritten once after the
      // loop, whatever number of presses the frame brought.
      host->JoinPad(e.pad);
      joined = true;
    }
  if (joined) ShowDevices();
}

void VsScreen::EventOpen() {
  // Stays hidden until Update has run tapDelay down, so the prompt does not appear before a tap
  // counts.
  if (TapToStart) TapToStart->SetActive(false);
  stop = false;
  GameManager* manager = scene().Service<GameManager>();
  if (manager) {
    manager->ShowMenuPieces(false, false);
    // The home character would stand in front of the player's fighter.
    manager->ShowDemoCharacter(false);
  }
  ApplyPlayer();
  const bool quickMatch = !manager || manager->isQuickMatch;
  const bool twoPlayers = TwoPlayers();
  if (LookPicker) LookPicker->SetActive(twoPlayers);
  for (engine::Text* devices : TextDevices) engine::ui::SetShown(devices, twoPlayers);
  if (TextPlayer) TextPlayer->text = twoPlayers ? "P1" : "YOU";
  if (twoPlayers) ShowDevices();
  // A quick match is left out because OnEnableScreen sees to its look; a tournament opponent is
  // shown here from the look already set.
  if (ProfileData* data = scene().Service<ProfileData>(); data && !quickMatch) {
    ShowOpponentHead(*data);
    ShowOpponentHand(*data, false);
    ShowOpponentLeg(*data, false);
    if (P2) P2->Apply();
  }
  if (TextOpponent) TextOpponent->text = OpponentName(scene());
  if (TextHeader) TextHeader->text = MatchHeading(quickMatch);
}

std::string VsScreen::MatchHeading(bool quickMatch) const {
  // Tested before quickMatch, so two players get their own heading in either kind of match.
  if (TwoPlayers()) return "2 PLAYERS";
  if (quickMatch) return "QUICK MATCH";
  const TournamentController* tournament = scene().Service<TournamentController>();
  return tournament && tournament->isFinalMatchTour() ? "TOURNAMENT FINAL" : "TOURNAMENT";
}

void VsScreen::Update() {
  // Runs before the delay check, so a pad can join while taps are still ignored.
  if (TwoPlayers()) JoinPads();
  // The update that takes the delay below zero still returns: with 0.01 left and a frame of 0.016
  // it becomes -0.006, and the prompt and the first accepted tap come one update later.
  if (tapDelay >= 0) {
    tapDelay -= scene().time().deltaTime;
    return;
  }
  if (TapToStart) TapToStart->SetActive(true);
  const auto* input = scene().Service<engine::Input>();
  // A tap, or the menu's press key or button for a player at a keyboard or pad. A tap on a button (player 2's
  // look) is for that button.
  const auto* ui = scene().Service<engine::UiSystem>();
  const bool tap = input && input->GetPointerDown() && !(ui && ui->IsPointerOnControl(scene()));
  const bool start = input && (tap || GameControls::Of(scene()).Press.Down(*input));
  if (!start) return;
  if (auto* manager = scene().Service<GameManager>()) manager->OpenScreen(ScreenId::Play);
}

// Sends the player's equipped pieces to P1 slot by slot; Apply comes last, once all five pictures
// are set.
void VsScreen::ApplyPlayer() {
  ProfileData* data = scene().Service<ProfileData>();
  if (!P1 || !data) return;
  P1->SetHeadPicture(data->GetHead());
  P1->SetHandPicture(data->GetHand());
  P1->SetHandItemPicture(data->GetItemHand());
  P1->SetLegPicture(data->GetLeg());
  P1->SetLegItemPicture(data->GetItemLeg());
  P1->Apply();
}

void VsScreen::DrawOpponentLook() {
  ProfileData* data = scene().Service<ProfileData>();
  // A family without pieces leaves nothing to draw from, so the look then stays as it was.
  if (!data || HeadCount == 0 || HandCount == 0 || LegCount == 0) return;
  engine::Random& random = scene().random();
  CharacterDresser::Look& look = data->OpponentLook;
  // Both hand slots draw from the whole hand list and both leg slots from the leg list, so a raw
  // draw may pair pieces that do not go together. The ShowOpponent calls below settle that.
  look[0] = random.Range(0, HeadCount);
  look[1] = random.Range(0, HandCount);
  look[2] = random.Range(0, HandCount);
  look[3] = random.Range(0, LegCount);
  look[4] = random.Range(0, LegCount);
  ShowOpponentHead(*data);
  ShowOpponentHand(*data, true);
  ShowOpponentLeg(*data, true);
  if (P2) P2->Apply();
}

void VsScreen::ShowOpponentHead(const ProfileData& data) {
  ShowPiece(P2, &CharacterPreview::SetHeadPicture, data.Catalogue, data.Catalogue.Heads, data.OpponentLook[0]);
}

void VsScreen::ShowOpponentHand(ProfileData& data, bool draw) {
  const PieceList& hands = data.Catalogue.Hands;
  CharacterDresser::Look& look = data.OpponentLook;
  const auto kind = PieceKinds(scene().Service<ShopController>(), &ShopController::GetTypeHandByID);
  // Slot 1 needs a piece that can be worn on its own. A random look is drawn again until it has
  // one; a given look is left untouched, along with the pictures.
  if (kind(look[1]) == ItemKind::Item) {
    // A tournament look whose hand is only an item keeps the hand pictures shown before.
    if (!draw || !AnyPlainPiece(hands)) return;
    while (kind(look[1]) == ItemKind::Item) look[1] = scene().random().Range(0, HandCount);
  }
  // An item is worn only over a hand of kind Default, which is stricter than not being an item.
  // Any other pairing sets slot 2 to -1, and its picture becomes the empty one.
  const bool withItem = kind(look[1]) == ItemKind::Default && kind(look[2]) == ItemKind::Item;
  if (!withItem) look[2] = -1;
  ShowPiece(P2, &CharacterPreview::SetHandPicture, data.Catalogue, hands, look[1]);
  ShowPiece(P2, &CharacterPreview::SetHandItemPicture, data.Catalogue, hands, look[2]);
}

void VsScreen::ShowOpponentLeg(ProfileData& data, bool draw) {
  const PieceList& legs = data.Catalogue.Leg;
  CharacterDresser::Look& look = data.OpponentLook;
  const auto kind = PieceKinds(scene().Service<ShopController>(), &ShopController::GetTypeLegByID);
  if (kind(look[3]) == ItemKind::Item) {
    // Unlike the hand, a leg that is only an item does not end the method: it is drawn again or
    // replaced, and the pictures are set in both cases.
    if (draw && AnyPlainPiece(legs)) {
      while (kind(look[3]) == ItemKind::Item) look[3] = scene().random().Range(0, LegCount);
    } else {
      // A tournament look whose leg is only an item wears the first leg, and no item.
      look[3] = 0;
      look[4] = -1;
    }
  }
  // With a Default leg 4 in slot 3 and an item 7 in slot 4, both are shown. If 7 were a plain leg,
  // slot 4 would become -1 and only leg 4 would be seen.
  const bool withItem = kind(look[3]) == ItemKind::Default && kind(look[4]) == ItemKind::Item;
  if (!withItem) look[4] = -1;
  ShowPiece(P2, &CharacterPreview::SetLegPicture, data.Catalogue, legs, look[3]);
  ShowPiece(P2, &CharacterPreview::SetLegItemPicture, data.Catalogue, legs, look[4]);
}

}  // namespace hoopduel
