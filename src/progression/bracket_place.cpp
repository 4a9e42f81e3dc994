/*
 * Runs one bracket place: dresses its character, fills its progress line and passes the character
 * on. `DrawProgressLine` works frame by frame: once `mayDrawLine` and `isNext` are both set it
 * fills the segments in turn, then calls `HandCharacterTo` once. The handover sets the next
 * place's `mayDrawLine`, so a later round's line cannot start before its character has arrived.
 * `ResetNewTour` dresses first-round places from `Skin`, so that look must be chosen before the
 * reset.
 */
#include "progression/bracket_place.hpp"

#include <algorithm>

#include "progression/character_preview.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "progression/profile_data.hpp"
#include "progression/tournament_controller.hpp"

namespace hoopduel {
namespace {

void ShowCharacter(BracketPlace& place, bool shown) {
  if (place.CharacterStand) place.CharacterStand->SetActive(shown);
}

template <class List>
int RandomId(engine::Random& random, const List& family, int none) {
  // Returns the piece's `idItem`, not its position in the family; an empty family gives `none`
  // before any index is drawn.
  if (family.empty()) return none;
  return family[static_cast<std::size_t>(random.Range(0, static_cast<int>(family.size())))]->idItem;
}

}  // namespace

void BracketPlace::ResetNewTour() {
  ShowCharacter(*this, IsFirstRound);
  if (IsFirstRound) ApplyGraphics();
  mayDrawLine = IsFirstRound;
  // The fills and the index `i` go back together: a leftover `i` would skip the emptied segments.
  for (engine::Image* segment : ProgressLine) segment->fillAmount = 0;
  done = false;
  isNext = false;
  i = 0;
}

void BracketPlace::ApplyGraphics() {
  const ProfileData* data = scene().Service<ProfileData>();
  if (TargetGraphic && data) DressByKind(*TargetGraphic, data->Catalogue, Skin);
}

void BracketPlace::DressByKind(CharacterPreview& preview, const ItemCatalogue& catalogue, const Look& look) {
  preview.SetHeadPicture(catalogue.PictureOf(catalogue.Heads, look[0]));
  switch (ItemCatalogue::KindOf(catalogue.Hands, look[1])) {
    case ItemKind::FullItem:
      preview.SetHandPicture(catalogue.PictureOf(catalogue.Hands, look[1]));
      // The preview keeps its pictures between calls, so an item from an earlier look has to be
      // replaced explicitly.
      preview.SetHandItemPicture(catalogue.EmptyPicture);
      break;
    case ItemKind::Default:
      preview.SetHandPicture(catalogue.PictureOf(catalogue.Hands, look[1]));
      preview.SetHandItemPicture(catalogue.PictureOf(catalogue.Hands, look[2]));
      break;
    case ItemKind::Item: break;  // an item is no hand to wear it on: the hand stays as it was
  }
  // A full leg piece stands where the plain leg goes, as it does on the court.
  const bool fullLeg = ItemCatalogue::KindOf(catalogue.Leg, look[3]) == ItemKind::FullItem;
  preview.SetLegPicture(catalogue.PictureOf(catalogue.Leg, look[3]));
  preview.SetLegItemPicture(fullLeg ? catalogue.EmptyPicture : catalogue.PictureOf(catalogue.Leg, look[4]));
  preview.Apply();
}

void BracketPlace::ApplyPlayer() {
  if (TargetGraphic) TargetGraphic->ApplySkin(Skin);
}

void BracketPlace::DrawProgressLine() {
  if (mayDrawLine && isNext && i < static_cast<int>(ProgressLine.size())) {
    isLoading = true;
    engine::Image& segment = *ProgressLine[static_cast<std::size_t>(i)];
    // The index moves on in the frame after a segment fills. At speed 2 and 0.25 s per frame, an
    // empty segment goes to 0.5, then 1, and the third frame advances `i`.
    if (segment.fillAmount >= 1) ++i;
    else segment.fillAmount = std::min(1.0f, segment.fillAmount + speed * scene().time().deltaTime);
    return;
  }
  // Reached once no segment is left, or at once if the line has none. `done` is set even when no
  // next place is found, so the lookup is not repeated each frame.
  if (mayDrawLine && isNext && !done) {
    const TournamentController* tournament = scene().Service<TournamentController>();
    if (BracketPlace* next = tournament ? tournament->GetPlace(KeyNextRound) : nullptr) HandCharacterTo(*next);
    done = true;
  }
  isLoading = false;
}

void BracketPlace::HandCharacterTo(BracketPlace& next) {
  ShowCharacter(next, true);
  // The pictures are copied as they stand instead of being worked out again from `Skin`, so the
  // look arrives the same whichever method dressed it.
  if (TargetGraphic && next.TargetGraphic) {
    CharacterPreview& to = *next.TargetGraphic;
    to.HeadSprite = TargetGraphic->HeadSprite;
    to.handSprite = TargetGraphic->handSprite;
    to.ItemHandSprite = TargetGraphic->ItemHandSprite;
    to.LegSprite = TargetGraphic->LegSprite;
    to.ItemLegSprite = TargetGraphic->ItemLegSprite;
  }
  next.mayDrawLine = true;
  next.Skin = Skin;
  if (next.TargetGraphic) next.TargetGraphic->Apply();
}

BracketPlace::Look BracketPlace::RandomLook(const ProfileData& data, engine::Random& random) {
  // Without a dresser only the head is random, and the rest stays at hand 0, leg 0 and no items.
  Look look{0, 0, -1, 0, -1};
  const auto heads = static_cast<int>(data.Catalogue.Heads.Heads.size());
  look[0] = heads > 0 ? random.Range(0, heads) : 0;
  if (const CharacterDresser* t = data.Dresser) {
    look[1] = RandomId(random, t->HandAsset, 0);
    look[2] = RandomId(random, t->ItemHandAsset, -1);
    look[3] = RandomId(random, t->LegAsset, 0);
    look[4] = RandomId(random, t->ItemLegAsset, -1);
  }
  return look;
}

}  // namespace hoopduel
