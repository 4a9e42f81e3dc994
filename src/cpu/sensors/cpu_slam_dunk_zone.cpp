#include "cpu/sensors/cpu_slam_dunk_zone.hpp"

#include <algorithm>

#include "actors/dunk_waypoint.hpp"
#include "cpu/ai.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/trace.hpp"

namespace hoopduel {

void CpuSlamDunkZone::OnEnterZone(engine::Collider2D& other) {
  // The chance is drawn on every entry, whatever came in, so the random sequence does not depend on who did.
  const int roll = random().Range(0, 100);
  AI* cpu = CurrentCpu();
  if (!cpu || !IsTagged(other, "HandCPU") || roll >= ChancePercent) return;
  const bool keyAccepted = std::find(InputKeys.begin(), InputKeys.end(), cpu->KeyInput) != InputKeys.end();
  if (!keyAccepted && !active) return;
  if (!cpu->isBall) return;
  cpu->StartEffectWithKey(ActionKey);
  cpu->DunkWaypoints = gameObject().GetComponentsInChildren<DunkWaypoint>();
  engine::TraceEvent(scene(), "cpu_slam_dunk", {{"waypoints", cpu->DunkWaypoints.size()}});
}

}  // namespace hoopduel
