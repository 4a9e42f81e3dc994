#include "shell/court_feedback.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace hoopduel {

void FloorShadow::LateUpdate() {
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  if (!target || !sprite) return;
  const engine::Vector2 above = target->Position();
  const float height = std::clamp((above.y - floorY) / fadeHeight, 0.0f, 1.0f);
  transform().SetPosition({above.x, floorY});
  sprite->size = size * (1 - 0.5f * height);
  sprite->color.a = 1 - height;
}

}  // namespace hoopduel
