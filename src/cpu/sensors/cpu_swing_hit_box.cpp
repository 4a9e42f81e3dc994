/*
 * Starts the action under key on the entering object's Player component; a tagged object without
 * that component is left alone.
 */
#include "cpu/sensors/cpu_swing_hit_box.hpp"

#include "actors/player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"

namespace hoopduel {

void CpuSwingHitBox::OnEnterZone(engine::Collider2D& other) {
  if (!IsTagged(other, "Player")) return;
  if (auto* player = other.gameObject().GetComponent<Player>()) player->ActiveActionWithKey(key);
}

}  // namespace hoopduel
