/*
 * Holds the pose of one skeleton and turns local bone values into world matrices. Slots remember
 * attachment names, and each name is resolved through the current skin whenever the slot or the
 * skin is set. Changing a bone's local values does not touch its matrix until the world transform
 * is updated.
 */
#include "engine/skeleton/skeleton.hpp"

#include <cassert>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/trig.hpp"

namespace engine {

void Bone::SetToSetupPose() {
  x = data_->x;
  y = data_->y;
  rotation = data_->rotation;
  scaleX = data_->scaleX;
  scaleY = data_->scaleY;
}

// The column (a, c) is where the bone's x axis points: a = 0, c = 1 gives 90 degrees.
float Bone::WorldRotation() const { return trig::Atan2(c, a) * mathf::kRad2Deg; }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  assert(data_);
  bones_.reserve(data_->bones.size());
  // Bones and slots point into the shared data, which the skeleton keeps alive by holding it.
  for (const BoneData& b : data_->bones) bones_.emplace_back(b);
  slots_.reserve(data_->slots.size());
  for (const SlotData& s : data_->slots) slots_.emplace_back(s);
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
  const int i = data_->FindBoneIndex(name);
  return i < 0 ? nullptr : &bones_[i];
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i) SetSlotToSetupPose(i);
}

// Goes through the current skin, so the setup name may show that skin's piece.
void Skeleton::SetSlotToSetupPose(int slotIndex) {
  Slot& slot = slots_[slotIndex];
  slot.color = slot.Data().color;
  SetAttachment(slotIndex, slot.Data().attachment);
}

bool Skeleton::SetSkin(const std::string& skinName) {
  auto skin = data_->FindSkin(skinName);
  if (!skin) {
    log::Warn("skeleton '{}': no skin named '{}'; the skin stays as it is", data_->name, skinName);
    return false;
  }
  SetSkin(std::move(skin));
  return true;
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> skin) {
  skin_ = std::move(skin);
  // Resolves each slot's stored name again, including names the previous skin could not find.
  for (int i = 0; i < static_cast<int>(slots_.size()); ++i) SetAttachment(i, slots_[i].attachmentName_);
}

std::shared_ptr<Attachment> Skeleton::GetAttachment(int slotIndex, const std::string& name) const {
  // A name the skin lacks falls through to the default skin, so a skin need only hold what it
  // changes.
  if (skin_)
    if (auto found = skin_->GetSharedAttachment(slotIndex, name)) return found;
  return data_->defaultSkin ? data_->defaultSkin->GetSharedAttachment(slotIndex, name) : nullptr;
}

void Skeleton::SetAttachment(int slotIndex, const std::string& name) {
  Slot& slot = slots_[slotIndex];
  // The name is kept even when nothing is found, so a later skin can still supply it.
  slot.attachmentName_ = name;
  slot.attachment_ = name.empty() ? nullptr : GetAttachment(slotIndex, name);
}

Attachment* Skeleton::ShownAttachment(int slotIndex) const {
  // Follows one step only: the followed slot's own attachment is used, even if that slot follows
  // another.
  const int follow = slots_[slotIndex].Data().follow;
  return slots_[follow >= 0 ? follow : slotIndex].GetAttachment();
}

void Skeleton::UpdateWorldTransform() {
  // One pass is enough only if parents come before their children in the list, since a child reads
  // its parent's finished matrix.
  for (Bone& bone : bones_) {
    const float r = bone.rotation * mathf::kDeg2Rad;
    float sn = 0, cs = 0;
    trig::SinCos(r, sn, cs);
    // Local matrix: rotate after scaling along the bone's own axes.
    const float la = cs * bone.scaleX, lb = -sn * bone.scaleY, lc = sn * bone.scaleX, ld = cs * bone.scaleY;
    const int p = bone.Data().parent;
    if (p < 0) {
      bone.a = la, bone.b = lb, bone.c = lc, bone.d = ld;
      bone.worldX = bone.x, bone.worldY = bone.y;
      continue;
    }
    const Bone& parent = bones_[p];
    bone.a = parent.a * la + parent.b * lc;
    bone.b = parent.a * lb + parent.b * ld;
    bone.c = parent.c * la + parent.d * lc;
    bone.d = parent.c * lb + parent.d * ld;
    // The offset is in the parent's space: under a parent at (10, 0) turned 90 degrees, a child at
    // (5, 0) lands at (10, 5).
    const Vector2 origin = parent.LocalToSkeleton({bone.x, bone.y});
    bone.worldX = origin.x, bone.worldY = origin.y;
  }
}

}  // namespace engine
