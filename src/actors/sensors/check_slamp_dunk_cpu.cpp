#include "actors/sensors/check_slamp_dunk_cpu.hpp"

#include <algorithm>

#include "actors/actions.hpp"
#include "cpu/ai.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/trace.hpp"

namespace hoopduel {

void CheckSlampDunkCPU::CheckKey(engine::Collider2D& other) {
  // The chance is drawn on every entry, whatever came in, so the random sequence does not depend on who did.
  const int roll = random().Range(0, 100);
  AI* cpu = CurrentCpu();
  if (!cpu || !IsTagged(other, "HandCPU") || roll >= Per) return;
  const bool keyAccepted = std::find(KeyActive.begin(), KeyActive.end(), cpu->KeyInput) != KeyActive.end();
  if (!keyAccepted && !active) return;
  if (!cpu->isBall) return;
  cpu->OnActionEFFWithKey(KeyAciton);
  cpu->ArrayAction = gameObject().GetComponentsInChildren<Actions>();
  engine::TraceEvent(scene(), "cpu_slam_dunk", {{"waypoints", cpu->ArrayAction.size()}});
}

}  // namespace hoopduel
