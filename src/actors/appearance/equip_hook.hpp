// Where a family of pieces goes on the rig: the slot, and the template skin and attachment whose placement a
// new piece's clone takes over.
#pragma once

#include <string>

#include "actors/appearance/equip_type.hpp"

namespace hoopduel {

struct EquipHook {
  EquipType type = EquipType::Head;
  std::string slot;
  std::string templateSkin;
  std::string templateAttachment;
};

}  // namespace hoopduel
