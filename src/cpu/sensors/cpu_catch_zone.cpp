/*
 * Passes the ball's entry and exit to the current CPU, which starts and removes the trigger action
 * under one key.
 */
#include "cpu/sensors/cpu_catch_zone.hpp"

#include "cpu/ai.hpp"

namespace hoopduel {

void CpuCatchZone::OnEnterZone(engine::Collider2D& other) {
  if (AI* cpu = CurrentCpu(); cpu && IsBall(other)) cpu->RunTriggerAction(key);
}

void CpuCatchZone::OnLeaveZone(engine::Collider2D& other) {
  if (AI* cpu = CurrentCpu(); cpu && IsBall(other)) cpu->RemoveActionTriggerWithKey(key);
}

}  // namespace hoopduel
