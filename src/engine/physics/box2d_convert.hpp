// Inside the physics folder: conversions between the engine's vectors and Box2D's, the collider a fixture
// belongs to, and the cheap box test that spares an exact overlap test.
#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/math.hpp"
#include "engine/physics/collider_2d.hpp"

namespace engine {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline Collider2D& ColliderOf(b2Fixture& fixture) {
  return *reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

// False only when the exact test (b2TestOverlap) could not find the two touching: Box2D keeps each fixture's
// tight box, radius included, around its pose (and its path through the last step), and the exact test accepts
// shapes a hair apart, far less than this margin.
inline bool BoxesMayTouch(const b2Fixture& fixture, b2AABB other) {
  constexpr float kMargin = 1e-3f;
  other.lowerBound -= b2Vec2(kMargin, kMargin);
  other.upperBound += b2Vec2(kMargin, kMargin);
  return b2TestOverlap(fixture.GetAABB(0), other);
}

}  // namespace engine
