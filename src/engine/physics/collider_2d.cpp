/*
 * Enters a collider into its scene's physics world when enabled and takes it out when disabled;
 * without a world it only warns.
 */
#include "engine/physics/collider_2d.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/sensor_shape.hpp"

namespace engine {

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

void Collider2D::OnEnable() {
  if (PhysicsWorld* world = scene().Service<PhysicsWorld>())
    world->Add(*this);
  else
    log::Warn("collider on '{}' has no physics world in its scene", gameObject().Name());
}

void Collider2D::OnDisable() {
  // Null when no world took the collider in.
  if (world_) world_->Remove(*this);
}

}  // namespace engine
