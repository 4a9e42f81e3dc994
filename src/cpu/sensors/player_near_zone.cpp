/*
 * Stores the current CPU in character once, at Start, then raises the flag under key when the
 * player enters and clears it on leaving.
 */
#include "cpu/sensors/player_near_zone.hpp"

#include "cpu/ai.hpp"

namespace hoopduel {

void PlayerNearZone::Start() { character = CurrentCpu(); }

void PlayerNearZone::OnEnterZone(engine::Collider2D& other) {
  if (AI* cpu = CharacterCpu(); cpu && IsTagged(other, "Player")) cpu->RaiseSensorFlag(key);
}

void PlayerNearZone::OnLeaveZone(engine::Collider2D& other) {
  if (AI* cpu = CharacterCpu(); cpu && IsTagged(other, "Player")) cpu->ClearSensorFlag(key);
}

}  // namespace hoopduel
