// Inside the physics folder: small plane helpers shared by the 2-D sync and the "3-D" channel.
#pragma once

#include <cmath>

#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"

namespace engine {

inline Vector2 Rotated(Vector2 v, float degrees) {
  const float r = degrees * mathf::kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Mirroring flips a shape but does not shrink it.
inline Vector2 AbsScale(const Transform& t) {
  const Vector2 s = t.LossyScale();
  return {std::fabs(s.x), std::fabs(s.y)};
}

}  // namespace engine
