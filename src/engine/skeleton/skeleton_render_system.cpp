/*
 * Walks the scene's objects on each Render and hands the shared drawer to the enabled
 * SkeletonAnimations of active objects not yet destroyed.
 */
#include "engine/skeleton/skeleton_render_system.hpp"

#include "engine/skeleton/skeleton_animation.hpp"

namespace engine {

void SkeletonRenderSystem::Render(Scene& scene) {
  for (const auto& object : scene.Objects()) {
    if (!object->ActiveInHierarchy() || object->IsDestroyed()) continue;
    for (SkeletonAnimation* skeleton : object->GetComponents<SkeletonAnimation>())
      if (skeleton->IsActiveAndEnabled()) skeleton->Draw(drawer_);
  }
}

}  // namespace engine
