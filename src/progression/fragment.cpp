#include "progression/fragment.hpp"

#include "progression/ctrl_data_game.hpp"
#include "progression/shop_ctrl.hpp"
#include "progression/spin_ctrl.hpp"

namespace hoopduel {

void Fragment::ApplyReward() {
  if (CtrlDataGame::Ins) CtrlDataGame::Ins->AddCoin(reward, "spin");
}

void SpinFragment::ApplyReward() {
  if (SpinCtrl::Ins) SpinCtrl::Ins->AddFreeRoll();
}

bool SkinFragment::OffersPiece() const { return SpinCtrl::Ins && SpinCtrl::Ins->HasRandomSkin(); }

void SkinFragment::ApplyReward() {
  if (!OffersPiece()) {
    Fragment::ApplyReward();
    return;
  }
  const SkinSave skin = SpinCtrl::Ins->GetSkinSave();
  ShopCtrl* shop = ShopCtrl::Ins;
  Item* piece = SpinCtrl::Ins->ShopItem(skin);
  if (!shop || !piece) return;
  piece->isBuy = false;
  piece->LoadStatusItem();
  shop->SaveShop(skin.typeSkin);
}

void SkinFragment::ShowOffer(engine::TextureId piece) {
  const bool offered = OffersPiece();
  if (Skin) Skin->sprite = offered ? piece : CoinPicture;
  if (Label) Label->text = offered ? "NEW!" : std::to_string(reward);
}

}  // namespace hoopduel
