// One posed instance of a SkeletonData: bones with their current local values and world matrices, slots with
// the attachment each shows, and the skin those attachments come from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/skeleton_data.hpp"

namespace engine {

class Bone {
 public:
  explicit Bone(const BoneData& data) : data_(&data) { SetToSetupPose(); }

  const BoneData& Data() const { return *data_; }
  void SetToSetupPose();

  // Current local values (animations write these).
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

  // World matrix, skeleton space: p' = [a b; c d] p + (worldX, worldY). Valid after UpdateWorldTransform.
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
  Vector2 LocalToSkeleton(Vector2 local) const { return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY}; }
  // Direction of the bone's x axis in skeleton space, degrees.
  float WorldRotation() const;

 private:
  const BoneData* data_;
};

class Slot {
 public:
  explicit Slot(const SlotData& data) : data_(&data) {}
  const SlotData& Data() const { return *data_; }

  const std::string& AttachmentName() const { return attachmentName_; }
  Attachment* GetAttachment() const { return attachment_.get(); }
  Color color = Color::White();

 private:
  friend class Skeleton;
  const SlotData* data_;
  std::string attachmentName_;
  std::shared_ptr<Attachment> attachment_;
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& SharedData() const { return data_; }
  std::vector<Bone>& Bones() { return bones_; }
  const std::vector<Bone>& Bones() const { return bones_; }
  const std::vector<Slot>& Slots() const { return slots_; }
  Bone* FindBone(const std::string& name);
  int FindSlotIndex(const std::string& name) const { return data_->FindSlotIndex(name); }

  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  void SetSlotToSetupPose(int slotIndex);

  // The skin is looked up first, then the data's default skin. Slots keep the attachment names they show and
  // take those names' attachments from the new skin, so a swapped piece shows at once.
  bool SetSkin(const std::string& skinName);  // false (and a warning) when the data has no such skin
  void SetSkin(std::shared_ptr<const Skin> skin);
  const std::shared_ptr<const Skin>& GetSkin() const { return skin_; }
  std::shared_ptr<Attachment> GetAttachment(int slotIndex, const std::string& name) const;
  // Shows the named attachment on the slot; an empty name hides the slot. A name no skin holds shows nothing
  // until a skin that holds it is set.
  void SetAttachment(int slotIndex, const std::string& name);

  // What the slot draws: its own attachment, or that of the slot it follows.
  Attachment* ShownAttachment(int slotIndex) const;

  void UpdateWorldTransform();

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::shared_ptr<const Skin> skin_;
};

}  // namespace engine
