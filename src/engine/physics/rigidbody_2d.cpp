/*
 * Records what callers ask of a body as stored values, dirty flags and summed pushes, without
 * calling Box2D, and joins or leaves the scene's PhysicsWorld as the component is enabled or
 * disabled.
 */
#include "engine/physics/rigidbody_2d.hpp"

#include <cassert>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  velocity_ = velocity;
  velocityDirty_ = true;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  angularVelocityDirty_ = true;
}

void Rigidbody2D::SetMass(float mass) {
  assert(mass > 0 && "a body's mass must be positive");
  mass_ = mass;
  massDirty_ = true;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  // Tested at the call: a push on a kinematic body is dropped, not kept until it turns dynamic.
  if (type_ != BodyType::Dynamic) return;
  (mode == ForceMode2D::Force ? pendingForce_ : pendingImpulse_) += force;
}

void Rigidbody2D::OnEnable() {
  if (PhysicsWorld* world = scene().Service<PhysicsWorld>())
    world->Add(*this);
  else
    log::Warn("Rigidbody2D on '{}' has no physics world in its scene", gameObject().Name());
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->Remove(*this);
}

}  // namespace engine
