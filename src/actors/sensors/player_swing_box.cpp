#include "actors/sensors/player_swing_box.hpp"

#include "actors/character.hpp"
#include "cpu/ai.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/physics/collider_2d.hpp"

namespace hoopduel {

void PlayerSwingBox::OnEnterZone(engine::Collider2D& other) {
  if (!character || !character->canHurt || !IsTagged(other, "AI")) return;
  AI* cpu = other.gameObject().GetComponentInParent<AI>();
  if (!cpu) return;
  engine::TraceEvent(scene(), "swing_hit", {{"key", key}});
  cpu->StartEffectWithKey(key);
}

}  // namespace hoopduel
