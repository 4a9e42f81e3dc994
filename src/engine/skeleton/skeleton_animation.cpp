/*
 * Places a skeleton in the world by handing the drawer a function that maps its points.
 */
#include "engine/skeleton/skeleton_animation.hpp"

#include "engine/core/transform.hpp"
#include "engine/skeleton/skeleton_drawer.hpp"

namespace engine {

Vector2 SkeletonAnimation::SkeletonToWorld(Vector2 skeletonPoint) const {
  // The data's scale comes first, turning skeleton units into the object's local units.
  return transform().TransformPoint(skeletonPoint * GetSkeleton().Data().scale);
}

void SkeletonAnimation::Draw(SkeletonDrawer& drawer) const {
  drawer.Draw(GetSkeleton(), DrawSpace::World, sortingOrder, [this](Vector2 p) { return SkeletonToWorld(p); });
}

}  // namespace engine
