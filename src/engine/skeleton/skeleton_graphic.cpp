#include "engine/skeleton/skeleton_graphic.hpp"

#include "engine/core/time.hpp"
#include "engine/skeleton/skeleton_drawer.hpp"

namespace engine {

Vector2 SkeletonGraphic::SkeletonToCanvas(Vector2 p) const {
  return {canvasPosition.x + (flipX ? -p.x : p.x) * scale, canvasPosition.y - p.y * scale};
}

void SkeletonGraphic::Draw(SkeletonDrawer& drawer) const {
  drawer.Draw(
      GetSkeleton(), DrawSpace::Canvas, 0, [this](Vector2 p) { return SkeletonToCanvas(p); }, overrideTexture_);
}

float SkeletonGraphic::FrameDelta() const { return unscaledTime ? time().unscaledDeltaTime : time().deltaTime; }

}  // namespace engine
