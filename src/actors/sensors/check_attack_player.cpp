/*
 * Runs the current CPU's trigger action under this sensor's key when a "Player" object enters, and
 * removes it when that object leaves.
 */
#include "actors/sensors/check_attack_player.hpp"

#include "cpu/ai.hpp"

namespace hoopduel {

void CheckAttackPlayer::CheckKey(engine::Collider2D& other) {
  if (AI* cpu = CurrentCpu(); cpu && IsTagged(other, "Player")) cpu->RunActionTrigger(key);
}

void CheckAttackPlayer::UnCheckKey(engine::Collider2D& other) {
  if (AI* cpu = CurrentCpu(); cpu && IsTagged(other, "Player")) cpu->RemoveActionTriggerWithKey(key);
}

}  // namespace hoopduel
