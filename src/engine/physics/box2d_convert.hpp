// Inside the physics folder: conversions between the engine's vectors and Box2D's, and the collider a
// fixture belongs to.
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

}  // namespace engine
