/*
 * Lays out each enabled sprite's quad in local units, carries its corners to world space through
 * the object's transform and submits it to the scene's Renderer.
 */
#include "engine/render/sprite_renderer.hpp"

#include <array>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace engine {

void SpriteRenderer::Draw(Renderer& renderer) const {
  // One positive side is enough to select `size` whole: {2, 0} gives a zero height, so nothing is
  // drawn.
  const Vector2 extent = size.x > 0 || size.y > 0 ? size : renderer.TextureSize(sprite) / pixelsPerUnit;
  if (extent.x <= 0 || extent.y <= 0) return;
  // Flipping swaps texture coordinates, not corners, so the quad stays put even about an
  // off-centre pivot.
  const float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
  const float v0 = flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;  // v0 at the picture's top edge
  // Pivot 0.25 on a width of 4 spans -1 to 3.
  const float left = -pivot.x * extent.x, right = left + extent.x;
  const float bottom = -pivot.y * extent.y, top = bottom + extent.y;
  const Transform& t = transform();
  const std::array<Vertex, 4> quad{{{t.TransformPoint({left, top}), {u0, v0}, color},
                                    {t.TransformPoint({right, top}), {u1, v0}, color},
                                    {t.TransformPoint({right, bottom}), {u1, v1}, color},
                                    {t.TransformPoint({left, bottom}), {u0, v1}, color}}};
  static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
  renderer.Draw({DrawSpace::World, sortingOrder, sprite, quad, kIndices, still});
}

void SpriteSystem::Render(Scene& scene) {
  Renderer* renderer = scene.Service<Renderer>();
  if (!renderer) return;
  for (const auto& object : scene.Objects()) {
    if (!object->ActiveInHierarchy() || object->IsDestroyed()) continue;
    for (const SpriteRenderer* sprite : object->GetComponents<SpriteRenderer>())
      if (sprite->Enabled()) sprite->Draw(*renderer);
  }
}

}  // namespace engine
