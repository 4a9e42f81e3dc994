#include "progression/shop_ctrl.hpp"

#include "engine/core/single_instance.hpp"
#include "progression/ctrl_data_game.hpp"

namespace hoopduel {
ShopCtrl* ShopCtrl::Ins = nullptr;

void ShopCtrl::Awake() { engine::ClaimSingleInstance(Ins, *this); }
void ShopCtrl::OnDestroy() { engine::ReleaseSingleInstance(Ins, *this); }

TypeItem ShopCtrl::GetTypeHandByID(int id) const {
  return CtrlDataGame::Ins ? DataGame::KindOf(CtrlDataGame::Ins->Resource.Hands, id) : TypeItem::Default;
}

TypeItem ShopCtrl::GetTypeLegByID(int id) const {
  return CtrlDataGame::Ins ? DataGame::KindOf(CtrlDataGame::Ins->Resource.Leg, id) : TypeItem::Default;
}

}  // namespace hoopduel
