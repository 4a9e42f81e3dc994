// Inside the physics folder: a trigger's own shape, kept out of Box2D's world (no fixture, no mass, no place in
// its tree) and met only by our trigger pass and the queries; a trigger without a body keeps its pose here.
#pragma once

#include <box2d/box2d.h>

namespace engine {

struct SensorShape {
  b2CircleShape circle;
  b2PolygonShape box;
  bool isCircle = true;
  b2Transform staticPose{b2Vec2_zero, b2Rot(0)};  // where it stands when no body carries it

  const b2Shape& Shape() const { return isCircle ? static_cast<const b2Shape&>(circle) : box; }
};

}  // namespace engine
