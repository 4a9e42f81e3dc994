/*
 * Dresses the target skeleton one piece at a time. The piece's family picks a hook, the hook names
 * a slot and a template, and the template's clone with the piece's picture goes to the target's
 * run-time skin. Failed lookups are logged and leave the skeleton as it was.
 */
#include "actors/appearance/attachment_equipper.hpp"

#include <algorithm>

#include "actors/appearance/equipment_skin.hpp"
#include "engine/core/log.hpp"

namespace hoopduel {

void AttachmentEquipper::Equip(const EquipAsset& asset) {
  if (!asset || !target || !skeletonDataAsset) return;
  auto hook = std::find_if(equippables.begin(), equippables.end(),
                           [&](const EquipHook& h) { return h.type == asset->equipType; });
  if (hook == equippables.end()) {
    engine::log::Warn("character look: no hook for piece {} of family {}", asset->idItem,
                      static_cast<int>(asset->equipType));
    return;
  }
  const int slotIndex = skeletonDataAsset->FindSlotIndex(hook->slot);
  if (slotIndex < 0) {
    engine::log::Warn("character look: the rig has no slot '{}'", hook->slot);
    return;
  }
  auto attachment = GenerateAttachmentFromEquipAsset(asset, slotIndex, hook->templateSkin, hook->templateAttachment);
  // A null clone is passed on as well; the target ignores it and keeps what it wore.
  target->Equip(slotIndex, hook->templateAttachment, std::move(attachment));
}

std::shared_ptr<engine::Attachment> AttachmentEquipper::GenerateAttachmentFromEquipAsset(
    const EquipAsset& asset, int slotIndex, const std::string& templateSkinName,
    const std::string& templateAttachmentName) {
  // The key is the piece's pointer alone, so a later call with another slot or template still gets
  // the first clone.
  if (auto cached = cachedAttachments.find(asset); cached != cachedAttachments.end()) return cached->second;
  const auto skin = skeletonDataAsset->FindSkin(templateSkinName);
  const auto* tpl = skin ? dynamic_cast<const engine::RegionAttachment*>(
                               skin->GetAttachment(slotIndex, templateAttachmentName))
                         : nullptr;
  // Failures are not cached, so each new attempt searches and warns again.
  if (!tpl) {
    engine::log::Warn("character look: skin '{}' has no picture '{}' to clone", templateSkinName,
                      templateAttachmentName);
    return nullptr;
  }
  auto clone = tpl->GetRemappedClone(asset->sprite);
  cachedAttachments.emplace(asset, clone);
  return clone;
}

}  // namespace hoopduel
