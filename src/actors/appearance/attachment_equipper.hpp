// Puts pieces on whichever character skeleton it targets (the player's or the CPU's): clones the template
// attachment of the piece's hook onto the piece's picture, once per piece, and hands the clone to the target.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/appearance/equip_piece.hpp"
#include "actors/appearance/equip_hook.hpp"
#include "engine/core/component.hpp"
#include "engine/skeleton/skeleton_data.hpp"

namespace hoopduel {

class EquipmentSkin;

class AttachmentEquipper final : public engine::Component {
 public:
  std::shared_ptr<const engine::SkeletonData> skeletonDataAsset;
  std::vector<EquipHook> equippables;
  EquipmentSkin* target = nullptr;
  // Clones already made, shared by every skeleton this system dresses; they live as long as the system.
  std::map<EquipAsset, std::shared_ptr<engine::Attachment>> cachedAttachments;

  // Puts the piece on the target at its family's hook; a piece with no hook, slot or template shows nothing.
  void Equip(const EquipAsset& asset);
  // The piece's clone of the template attachment; null when the template skin or attachment is missing.
  std::shared_ptr<engine::Attachment> GenerateAttachmentFromEquipAsset(const EquipAsset& asset, int slotIndex,
                                                                       const std::string& templateSkinName,
                                                                       const std::string& templateAttachmentName);
  // The atlas optimisation of the target's skin is not used by the game: the match draws the pieces'
  // own pictures.
};

}  // namespace hoopduel
