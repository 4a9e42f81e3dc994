// What one character skeleton wears: a run-time skin "Equips" that starts as a copy of the template skin and
// takes each equipped piece, shown at once in the running animation.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/skeleton/skin.hpp"

namespace hoopduel {

class EquipmentSkin final : public engine::Component {
 public:
  engine::SkeletonAnimation* skeletonAnimation = nullptr;
  std::string templateSkinName = "base";

  // Builds "Equips" from the template skin and shows it.
  void Awake() override;
  // Puts `attachment` at (slotIndex, attachmentName) of "Equips" and shows it.
  void Equip(int slotIndex, const std::string& attachmentName, std::shared_ptr<engine::Attachment> attachment);

  const std::shared_ptr<engine::Skin>& EquipsSkin() const { return equipsSkin; }

 private:
  void Refresh();

  std::shared_ptr<engine::Skin> equipsSkin;
};

}  // namespace hoopduel
