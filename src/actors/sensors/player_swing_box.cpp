/*
 * Answers a swing that lands: while the owner's canHurt is set, a collider with the rival's tag is
 * traced and stunned. A CPU gets this sensor's key, a human Key_Stun.
 */
#include "actors/sensors/player_swing_box.hpp"

#include "actors/character.hpp"
#include "actors/player.hpp"
#include "cpu/ai.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/physics/collider_2d.hpp"

namespace hoopduel {

void PlayerSwingBox::OnEnterZone(engine::Collider2D& other) {
  if (!character || !character->canHurt || !IsTagged(other, rivalTag)) return;
  if (AI* cpu = other.gameObject().GetComponentInParent<AI>()) {
    engine::TraceEvent(scene(), "swing_hit", {{"key", key}});
    // Only the human branch needs the test against the owner, which keeps him from stunning
    // himself.
    cpu->StartEffectWithKey(key);
  } else if (Player* rival = other.gameObject().GetComponentInParent<Player>(); rival && rival != character) {
    engine::TraceEvent(scene(), "swing_hit", {{"key", Player::Key_Stun}});
    rival->ActiveActionWithKey(Player::Key_Stun);
  }
}

}  // namespace hoopduel
