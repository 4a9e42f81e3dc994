// A hand button of the shop: plain hands, items worn on the hand and full hand pieces.
#pragma once

#include "progression/item.hpp"

namespace hoopduel {

class ItemHand : public Item {
 public:
  void Click() override { ClickLimb(TypeShop::Shop_Hand); }
  void Buy() override;
};

}  // namespace hoopduel
