/*
 * Works out world poses by walking up the parent chain: each level scales, rotates and then moves
 * a point, and the inverse undoes these steps in the opposite order. World setters convert into
 * the parent's space and store only local values, so children follow without being updated.
 * Changes stamp the transform through Touch, and ChangedSince looks for newer stamps up the chain.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"

namespace engine {
Vector2 Transform::TransformPoint(Vector2 local) const {
  // With scale 2, rotation 180 and position (5, 0), the local point (1, 0) becomes (2, 0), then
  // about (-2, 0), then (3, 0).
  const Vector2 scaled{local.x * localScale_.x, local.y * localScale_.y};
  const Vector2 inParent = mathf::Rotated(scaled, localRotation_) + localPosition_;
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
  const Vector2 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vector2 unrotated = mathf::Rotated(inParent - localPosition_, -localRotation_);
  // A scale within 1e-12 of zero is replaced by 1e-12, so a flattened object does not cause a
  // division by zero.
  const auto safe = [](float s) { return std::fabs(s) < 1e-12f ? 1e-12f : s; };
  return {unrotated.x / safe(localScale_.x), unrotated.y / safe(localScale_.y)};
}

Vector2 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector2 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Touch();
}

float Transform::Rotation() const { return localRotation_ + (parent_ ? parent_->Rotation() : 0.0f); }

void Transform::SetRotation(float worldDegrees) {
  localRotation_ = worldDegrees - (parent_ ? parent_->Rotation() : 0.0f);
  Touch();
}

Vector2 Transform::LossyScale() const {
  const Vector2 p = parent_ ? parent_->LossyScale() : Vector2{1, 1};
  return {localScale_.x * p.x, localScale_.y * p.y};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // A parent taken from below this transform would close a loop, and the walks up the tree would
  // never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  const Vector2 worldPos = Position();
  const float worldRot = Rotation();
  const Vector2 worldScale = LossyScale();
  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    const Vector2 ps = parent_ ? parent_->LossyScale() : Vector2{1, 1};
    // World scale 6 under a parent of scale 2 gives local scale 3; a zero parent scale divides by
    // 1 instead.
    localScale_ = {worldScale.x / (ps.x == 0 ? 1 : ps.x), worldScale.y / (ps.y == 0 ? 1 : ps.y)};
    SetRotation(worldRot);
    SetPosition(worldPos);
  }
  Touch();
  owner_.OnParentChanged();
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // The index is clamped after the erase, against the siblings that remain: with four children,
  // index 9 becomes 3, the last place.
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
  Touch();
}

void Transform::Detach() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Touch();
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->gameObject().Name() == name) return c;
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

bool Transform::ChangedSince(std::uint64_t since, const Transform* stopAt) const {
  for (const Transform* t = this; t && t != stopAt; t = t->parent_)
    if (t->changed_ > since) return true;
  return false;
}

}  // namespace engine
