// Inside the physics folder: small plane helpers shared by the 2-D sync and the "3-D" channel.
#pragma once

#include <cmath>

#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"

namespace engine {

using mathf::Rotated;

// Mirroring flips a shape but does not shrink it.
inline Vector2 AbsScale(const Transform& t) {
  const Vector2 s = t.LossyScale();
  return {std::fabs(s.x), std::fabs(s.y)};
}

}  // namespace engine
