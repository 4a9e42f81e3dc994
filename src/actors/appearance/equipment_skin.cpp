#include "actors/appearance/equipment_skin.hpp"

#include "engine/core/log.hpp"

namespace hoopduel {

void EquipmentSkin::Awake() {
  equipsSkin = std::make_shared<engine::Skin>("Equips");
  if (!skeletonAnimation) return;
  if (auto tpl = skeletonAnimation->GetSkeleton().Data().FindSkin(templateSkinName))
    equipsSkin->CopySkin(*tpl);
  else
    engine::log::Warn("character look: the rig has no template skin '{}'", templateSkinName);
  skeletonAnimation->GetSkeleton().SetSkin(equipsSkin);
  Refresh();
}

void EquipmentSkin::Equip(int slotIndex, const std::string& attachmentName,
                          std::shared_ptr<engine::Attachment> attachment) {
  if (!equipsSkin || !skeletonAnimation || !attachment) return;
  equipsSkin->SetAttachment(slotIndex, attachmentName, std::move(attachment));
  skeletonAnimation->GetSkeleton().SetSkin(equipsSkin);
  Refresh();
}

// The slots go back to their setup attachments (now the new pieces) and the running animation is applied
// again, so the piece shows in this very frame instead of at the next key.
void EquipmentSkin::Refresh() {
  skeletonAnimation->GetSkeleton().SetSlotsToSetupPose();
  skeletonAnimation->Refresh();
}

}  // namespace hoopduel
