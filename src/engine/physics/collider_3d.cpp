/*
 * Registers 3-D colliders with their scene's physics world while enabled, and tests pairs of them
 * for overlap. Overlaps picks the test by shape kind. Centres and sizes are read from the
 * transforms at each call, so a moved object needs no update here.
 */
#include "engine/physics/collider_3d.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/plane_math.hpp"

namespace engine {

Vector2 Collider3D::Center() const { return transform().TransformPoint(offset_); }

void Collider3D::OnEnable() {
  if (PhysicsWorld* world = scene().Service<PhysicsWorld>())
    world->Add(*this);
  else
    log::Warn("3-D collider on '{}' has no physics world in its scene", gameObject().Name());
}

void Collider3D::OnDisable() {
  if (world_) world_->Remove(*this);
}

float SphereCollider::WorldRadius() const {
  const Vector2 s = AbsScale(transform());
  // One radius cannot follow uneven scaling, so the larger axis wins: 0.5 at scale (2, 3) gives
  // 1.5.
  return radius_ * std::max(s.x, s.y);
}

bool BoxVolume::OverlapsSphere(const SphereCollider& sphere) const {
  const Vector2 s = AbsScale(transform());
  const Vector2 half{size_.x * s.x * 0.5f, size_.y * s.y * 0.5f};
  // Undoing the box's rotation lets each axis be clamped alone. A centre inside the box is its own
  // nearest point, at distance zero.
  const Vector2 local = Rotated(sphere.Center() - Center(), -transform().Rotation());
  const Vector2 nearest{mathf::Clamp(local.x, -half.x, half.x), mathf::Clamp(local.y, -half.y, half.y)};
  const float r = sphere.WorldRadius();
  return (local - nearest).SqrLength() <= r * r;
}

bool Overlaps(const Collider3D& a, const Collider3D& b) {
  // Unchecked casts: any collider whose IsSphere() is false is taken for a BoxVolume.
  const auto sphere = [](const Collider3D& c) -> const SphereCollider& {
    return static_cast<const SphereCollider&>(c);
  };
  const auto volume = [](const Collider3D& c) -> const BoxVolume& { return static_cast<const BoxVolume&>(c); };
  if (a.IsSphere() && b.IsSphere()) {
    const float reach = sphere(a).WorldRadius() + sphere(b).WorldRadius();
    return (a.Center() - b.Center()).SqrLength() <= reach * reach;
  }
  if (a.IsSphere()) return volume(b).OverlapsSphere(sphere(a));
  if (b.IsSphere()) return volume(a).OverlapsSphere(sphere(b));
  return false;  // two volumes never meet
}

}  // namespace engine
