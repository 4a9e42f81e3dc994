// Inside the physics folder: a trigger's own shape, kept out of Box2D's world (no fixture, no mass, no place in
// its tree) and met only by our trigger pass and the queries; a trigger without a body keeps its pose here.
// Also a collider's built shape and pose, inline: the trigger pass asks for them of every collider every step.
#pragma once

#include <box2d/box2d.h>

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {

struct SensorShape {
  b2CircleShape circle;
  b2PolygonShape box;
  bool isCircle = true;
  b2Transform staticPose{b2Vec2_zero, b2Rot(0)};  // where it stands when no body carries it

  const b2Shape& Shape() const { return isCircle ? static_cast<const b2Shape&>(circle) : box; }
};

inline const b2Shape* Collider2D::BuiltShape() const {
  if (fixture_) return fixture_->GetShape();
  return sensor_ ? &sensor_->Shape() : nullptr;
}

inline b2Transform Collider2D::BuiltPose() const {
  if (fixture_) return fixture_->GetBody()->GetTransform();
  return attached_ ? attached_->body_->GetTransform() : sensor_->staticPose;
}

inline bool Collider2D::InTriggerPass() const {
  if (fixture_) return fixture_->GetBody()->IsEnabled();
  return sensor_ && (!attached_ || attached_->body_->IsEnabled());
}

}  // namespace engine
