// One wearable piece as the in-match skeletons see it: its catalogue id, its family and its picture. Pieces are
// shared by reference, so the equip system can remember the clone it made for each one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actors/appearance/equip_type.hpp"
#include "engine/skeleton/attachment.hpp"

namespace hoopduel {

struct EquipPiece {
  int idItem = 0;
  EquipType equipType = EquipType::Head;
  engine::Picture sprite;
  std::string description;
};

using EquipAsset = std::shared_ptr<const EquipPiece>;

}  // namespace hoopduel
