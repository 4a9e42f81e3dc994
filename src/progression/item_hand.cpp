/*
 * Sends a hand purchase through the shared limb purchase with the hand tab and its mission number.
 */
#include "progression/item_hand.hpp"

#include "engine/core/log.hpp"

namespace hoopduel {

void ItemHand::Buy() {
  BuyLimb(ShopTab::Shop_Hand, 6);
}

}  // namespace hoopduel
