/*
 * Places a skeleton on the UI canvas: the component maps skeleton units to canvas pixels, and the
 * painter beside it sends the quads through that mapping to the CanvasPainter, using the render
 * system's drawer and so its cached textures.
 */
#include "engine/skeleton/skeleton_graphic.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/skeleton/skeleton_drawer.hpp"
#include "engine/skeleton/skeleton_render_system.hpp"

namespace engine {

void SkeletonGraphic::Awake() {
  if (!GetComponent<SkeletonGraphicPainter>()) gameObject().AddComponent<SkeletonGraphicPainter>();
}

// Skeleton y points up and canvas y down, hence the minus. At (640, 360) with scale 2, point (10,
// 20) lands on (660, 320), or on (620, 320) with flipX.
Vector2 SkeletonGraphic::SkeletonToCanvas(Vector2 p) const {
  return {canvasPosition.x + (flipX ? -p.x : p.x) * scale, canvasPosition.y - p.y * scale};
}

float SkeletonGraphic::FrameDelta() const { return unscaledTime ? time().unscaledDeltaTime : time().deltaTime; }

void SkeletonGraphicPainter::Draw(CanvasPainter& painter) {
  const auto* skeleton = GetComponent<SkeletonGraphic>();
  auto* skeletons = scene().Service<SkeletonRenderSystem>();
  if (!skeleton || !skeleton->IsActiveAndEnabled() || !skeletons) return;
  skeletons->Drawer().ForEachQuad(
      skeleton->GetSkeleton(), [skeleton](Vector2 p) { return skeleton->SkeletonToCanvas(p); },
      skeleton->OverriddenTexture(), DrawColor(),
      [&painter](std::span<const Vertex> corners, TextureId texture) { painter.Polygon(corners, texture); });
}

}  // namespace engine
