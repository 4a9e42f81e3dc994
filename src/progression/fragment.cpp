/*
 * Pays out the prizes of the spin: coins, a free roll or a shop piece. A skin prize falls back to
 * its coin reward when no piece is on offer.
 */
#include "progression/fragment.hpp"

#include "progression/ctrl_data_game.hpp"
#include "progression/shop_ctrl.hpp"
#include "progression/spin_ctrl.hpp"

namespace hoopduel {

void Fragment::ApplyReward() {
  if (auto* data = scene().Service<CtrlDataGame>()) data->AddCoin(reward, "spin");
}

void SpinFragment::ApplyReward() {
  if (auto* spin = scene().Service<SpinCtrl>()) spin->AddFreeRoll();
}

bool SkinFragment::OffersPiece() const {
  const SpinCtrl* spin = scene().Service<SpinCtrl>();
  return spin && spin->HasRandomSkin();
}

void SkinFragment::ApplyReward() {
  // This check also guarantees that the `SpinCtrl` dereferenced below exists.
  if (!OffersPiece()) {
    Fragment::ApplyReward();
    return;
  }
  SpinCtrl& spin = *scene().Service<SpinCtrl>();
  const SkinSave skin = spin.GetSkinSave();
  ShopCtrl* shop = scene().Service<ShopCtrl>();
  Item* piece = spin.ShopItem(skin);
  if (!shop || !piece) return;
  // The flag changes before the status is reloaded and the shop saved, so both steps come after
  // the new state.
  piece->isBuy = false;
  piece->LoadStatusItem();
  shop->SaveShop(skin.typeSkin);
}

void SkinFragment::ShowOffer(engine::TextureId piece) {
  // Uses the same test as `ApplyReward`, so the picture and label match what would be paid at this
  // moment.
  const bool offered = OffersPiece();
  if (Skin) Skin->sprite = offered ? piece : CoinPicture;
  if (Label) Label->text = offered ? "NEW!" : std::to_string(reward);
}

}  // namespace hoopduel
