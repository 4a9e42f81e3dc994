// A hand button of the shop: plain hands, items worn on the hand and full hand pieces. A tap tries the piece on
// the preview (and equips it when owned); buying it also counts towards the hand-piece mission.
#pragma once

#include "progression/item.hpp"

namespace hoopduel {

class ItemHand : public Item {
 public:
  void Click() override { ClickLimb(ShopTab::Shop_Hand); }
  void Buy() override;
};

}  // namespace hoopduel
