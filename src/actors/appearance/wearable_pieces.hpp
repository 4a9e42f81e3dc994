// Every wearable piece by family, as the data store hands them to the equipper, plus the pieces worn when a
// family is empty. A head's position in AssetHead is its id; hands and legs sit with their items.
#pragma once

#include <vector>

#include "actors/appearance/equip_piece.hpp"

namespace hoopduel {

struct WearablePieces {
  std::vector<EquipAsset> AssetHead;
  std::vector<EquipAsset> AssetHand;  // plain hands and hand items together
  std::vector<EquipAsset> AssetLeg;   // plain legs and leg items together
  EquipAsset Null_Hand;
  EquipAsset Null_Item_Hand;
  EquipAsset Null_Leg;
  EquipAsset Null_Item_Leg;
};

}  // namespace hoopduel
