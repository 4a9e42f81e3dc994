// A skeleton in the world: drawn at its object's transform (a negative x scale mirrors it, so a character
// that faces right turns left), in world units through the data's scale, ordered by sortingOrder.
#pragma once

#include "engine/skeleton/skeleton_component.hpp"

namespace engine {

class SkeletonDrawer;

class SkeletonAnimation final : public SkeletonComponent {
 public:
  using SkeletonComponent::SkeletonComponent;

  void Draw(SkeletonDrawer& drawer) const;
  // Where a point given in skeleton units (a bone's world position) is in the world.
  Vector2 SkeletonToWorld(Vector2 skeletonPoint) const;

  int sortingOrder = 0;
};

}  // namespace engine
