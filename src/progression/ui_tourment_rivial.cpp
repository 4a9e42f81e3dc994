/*
 * Animates one bracket place and passes its character along the bracket. Each Update runs
 * StartProcess, which fills the line's segments in turn once the place may draw and its character
 * has won. When the line is full, TransformCharacterTo copies the look to the next place and lets
 * that one draw, so wins run on from place to place. ResetNewTour puts the flags, the line and the
 * segment index back together.
 */
#include "progression/ui_tourment_rivial.hpp"

#include <algorithm>

#include "progression/mix_and_match_graphic.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "progression/ctrl_data_game.hpp"
#include "progression/tourment_ctrl.hpp"

namespace hoopduel {
namespace {

void ShowCharacter(UI_Tourment_Rivial& place, bool shown) {
  if (place.TransSkin) place.TransSkin->SetActive(shown);
}

// Returns the idItem of a random entry, not its position, or `none` for an empty family, which
// uses up no draw. Range leaves out its upper bound, so a family of three gives positions 0 to 2.
template <class List>
int RandomId(engine::Random& random, const List& family, int none) {
  if (family.empty()) return none;
  return family[static_cast<std::size_t>(random.Range(0, static_cast<int>(family.size())))]->idItem;
}

}  // namespace

void UI_Tourment_Rivial::ResetNewTour() {
  ShowCharacter(*this, IsHead);
  if (IsHead) ApplyGraphics();
  // Places after the first round may not draw until TransformCharacterTo brings them a character.
  runProcess = IsHead;
  for (engine::Image* segment : LineProcess) segment->fillAmount = 0;
  done = false;
  isNext = false;
  i = 0;
}

void UI_Tourment_Rivial::ApplyGraphics() {
  const CtrlDataGame* data = scene().Service<CtrlDataGame>();
  if (TargetGraphic && data) DressByKind(*TargetGraphic, data->Resource, Skin);
}

// Slots 1 and 3 decide how the item slots are used: if hand 2 is a FullItem, the hand item in slot
// 2 is ignored and its picture is blanked.
void UI_Tourment_Rivial::DressByKind(MixAndMatchGraphic& preview, const DataGame& catalogue, const Look& look) {
  preview.Attachment_Head(catalogue.PictureOf(catalogue.Heads, look[0]));
  switch (DataGame::KindOf(catalogue.Hands, look[1])) {
    case TypeItem::FullItem:
      preview.Attachment_Hand(catalogue.PictureOf(catalogue.Hands, look[1]));
      preview.Attachment_Item_Hand(catalogue.Sprite_Null);
      break;
    case TypeItem::Default:
      preview.Attachment_Hand(catalogue.PictureOf(catalogue.Hands, look[1]));
      preview.Attachment_Item_Hand(catalogue.PictureOf(catalogue.Hands, look[2]));
      break;
    case TypeItem::Item: break;  // an item is no hand to wear it on: the hand stays as it was
  }
  // A full leg piece stands where the plain leg goes, as it does on the court.
  const bool fullLeg = DataGame::KindOf(catalogue.Leg, look[3]) == TypeItem::FullItem;
  preview.Attachment_Leg(catalogue.PictureOf(catalogue.Leg, look[3]));
  preview.Attachment_Item_Leg(fullLeg ? catalogue.Sprite_Null : catalogue.PictureOf(catalogue.Leg, look[4]));
  preview.Apply();
}

void UI_Tourment_Rivial::ApplyPlayer() {
  engine::log::Info("SKin : {}", Skin[4]);
  if (TargetGraphic) TargetGraphic->ApplySkin(Skin);
}

void UI_Tourment_Rivial::StartProcess() {
  if (runProcess && isNext && i < static_cast<int>(LineProcess.size())) {
    isLoading = true;
    engine::Image& segment = *LineProcess[static_cast<std::size_t>(i)];
    // A segment is clamped at 1 and the index moves on in the following frame. At speed 2 a
    // segment takes about half a second, so a line of three takes about one and a half.
    if (segment.fillAmount >= 1) ++i;
    else segment.fillAmount = std::min(1.0f, segment.fillAmount + speed * scene().time().deltaTime);
    return;
  }
  if (runProcess && isNext && !done) {
    const TourmentCtrl* tournament = scene().Service<TourmentCtrl>();
    if (UI_Tourment_Rivial* next = tournament ? tournament->GetTourmnet(KeyNextRound) : nullptr)
      TransformCharacterTo(*next);
    // Set even when there is no next place, or the lookup would be repeated every frame.
    done = true;
  }
  isLoading = false;
}

void UI_Tourment_Rivial::TransformCharacterTo(UI_Tourment_Rivial& next) {
  ShowCharacter(next, true);
  if (TargetGraphic && next.TargetGraphic) {
    MixAndMatchGraphic& to = *next.TargetGraphic;
    to.HeadSprite = TargetGraphic->HeadSprite;
    to.handSprite = TargetGraphic->handSprite;
    to.ItemHandSprite = TargetGraphic->ItemHandSprite;
    to.LegSprite = TargetGraphic->LegSprite;
    to.ItemLegSprite = TargetGraphic->ItemLegSprite;
  }
  next.runProcess = true;
  // The ids travel with the sprites, so the next place can pass the same look on in its turn.
  next.Skin = Skin;
  if (next.TargetGraphic) next.TargetGraphic->Apply();
}

UI_Tourment_Rivial::Look UI_Tourment_Rivial::RandomSKin(const CtrlDataGame& data, engine::Random& random) {
  // These defaults stand when there is no TargetCharacter, apart from the head. The head is a
  // position in the list, 0 to 5 for six heads, while the other slots hold idItem values.
  Look look{0, 0, -1, 0, -1};
  const auto heads = static_cast<int>(data.Resource.Heads.Heads.size());
  look[0] = heads > 0 ? random.Range(0, heads) : 0;
  if (const EquipButtonExample* t = data.TargetCharacter) {
    look[1] = RandomId(random, t->HandAsset, 0);
    look[2] = RandomId(random, t->ItemHandAsset, -1);
    look[3] = RandomId(random, t->LegAsset, 0);
    look[4] = RandomId(random, t->ItemLegAsset, -1);
  }
  return look;
}

}  // namespace hoopduel
