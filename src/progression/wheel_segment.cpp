/*
 * Pays out a segment's prize through services looked up at that moment: coins go to the profile,
 * free rolls and pieces go through the spin controller. The piece segment's picture and its prize
 * both rest on one test, OffersPiece.
 */
#include "progression/wheel_segment.hpp"

#include "progression/profile_data.hpp"
#include "progression/shop_controller.hpp"
#include "progression/lucky_spin_controller.hpp"

namespace hoopduel {

void WheelSegment::ApplyReward() {
  if (auto* data = scene().Service<ProfileData>()) data->AddCoin(reward, "spin");
}

void FreeRollSegment::ApplyReward() {
  if (auto* spin = scene().Service<LuckySpinController>()) spin->AddFreeRoll();
}

bool PieceSegment::OffersPiece() const {
  const LuckySpinController* spin = scene().Service<LuckySpinController>();
  return spin && spin->HasOfferedPiece();
}

void PieceSegment::ApplyReward() {
  if (!OffersPiece()) {
    WheelSegment::ApplyReward();
    return;
  }
  // OffersPiece has just found this service, so the dereference cannot meet null.
  LuckySpinController& spin = *scene().Service<LuckySpinController>();
  const SkinSave skin = spin.GetOfferedPiece();
  ShopController* shop = scene().Service<ShopController>();
  Item* piece = spin.ShopItem(skin);
  // Leaves with nothing paid: the coins are only for when no piece is offered.
  if (!shop || !piece) return;
  piece->isBuy = false;
  piece->LoadStatusItem();
  shop->SaveShop(skin.typeSkin);
}

void PieceSegment::ShowOffer(engine::TextureId piece) {
  const bool offered = OffersPiece();
  if (Skin) Skin->sprite = offered ? piece : CoinPicture;
  if (Label) Label->text = offered ? "NEW!" : std::to_string(reward);
}

}  // namespace hoopduel
