// A leg button of the shop: plain legs, items worn on the leg and full leg pieces.
#pragma once

#include "progression/item.hpp"

namespace hoopduel {

class ItemLeg : public Item {
 public:
  void Click() override { ClickLimb(TypeShop::Shop_Leg); }
  void Buy() override { BuyLimb(TypeShop::Shop_Leg, 5); }
};

}  // namespace hoopduel
