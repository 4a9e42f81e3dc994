/*
 * Runs the current CPU's trigger action under key when a Player collider enters, and removes that
 * same key's trigger when it leaves.
 */
#include "cpu/sensors/cpu_attack_zone.hpp"

#include "cpu/ai.hpp"

namespace hoopduel {

void CpuAttackZone::OnEnterZone(engine::Collider2D& other) {
  if (AI* cpu = CurrentCpu(); cpu && IsTagged(other, "Player")) cpu->RunTriggerAction(key);
}

void CpuAttackZone::OnLeaveZone(engine::Collider2D& other) {
  if (AI* cpu = CurrentCpu(); cpu && IsTagged(other, "Player")) cpu->RemoveActionTriggerWithKey(key);
}

}  // namespace hoopduel
