// A leg button of the shop: plain legs, items worn on the leg and full leg pieces. A tap tries the piece on
// the preview (and equips it when owned); buying it also counts towards the leg-piece mission.
#pragma once

#include "progression/item.hpp"

namespace hoopduel {

class ItemLeg : public Item {
 public:
  void Click() override { ClickLimb(ShopTab::Shop_Leg); }
  void Buy() override { BuyLimb(ShopTab::Shop_Leg, 5); }
};

}  // namespace hoopduel
