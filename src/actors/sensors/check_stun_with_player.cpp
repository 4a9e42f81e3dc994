/*
 * Starts the action named by this sensor's key on the entering player.
 */
#include "actors/sensors/check_stun_with_player.hpp"

#include "actors/player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"

namespace hoopduel {

void CheckStunWithPlayer::CheckKey(engine::Collider2D& other) {
  if (!IsTagged(other, "Player")) return;
  // The tag alone does not prove a Player component, hence the null test.
  if (auto* player = other.gameObject().GetComponent<Player>()) player->ActiveActionWithKey(key);
}

}  // namespace hoopduel
