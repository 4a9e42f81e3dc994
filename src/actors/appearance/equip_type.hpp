// The five families of pieces a character wears, each on its own slot of the rig: head, plain leg, plain hand,
// and the items worn over the leg and in the hand.
#pragma once

namespace hoopduel {

enum class EquipType { Head = 0, Leg = 1, Hand = 2, ItemLeg = 3, ItemHand = 4 };

}  // namespace hoopduel
