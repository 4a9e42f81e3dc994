/*
 * Sets character to the current CPU on every Update, while colliders tagged AI raise and clear the
 * sensor flag named by key.
 */
#include "cpu/sensors/cpu_court_zone.hpp"

#include "cpu/ai.hpp"

namespace hoopduel {

void CpuCourtZone::Update() { character = CurrentCpu(); }

void CpuCourtZone::OnEnterZone(engine::Collider2D& other) {
  if (AI* cpu = CharacterCpu(); cpu && IsTagged(other, "AI")) cpu->RaiseSensorFlag(key);
}

void CpuCourtZone::OnLeaveZone(engine::Collider2D& other) {
  if (AI* cpu = CharacterCpu(); cpu && IsTagged(other, "AI")) cpu->ClearSensorFlag(key);
}

}  // namespace hoopduel
