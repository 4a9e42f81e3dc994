/*
 * Keeps a home button's dot in step with the missions, asking the scene's controller anew on every
 * update.
 */
#include "shell/waiting_badge.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "progression/mission_controller.hpp"
#include "progression/mission_row.hpp"

namespace hoopduel {

bool MissionBadge::ClaimWaiting(const engine::Scene& scene) {
  const auto* missions = scene.Service<MissionController>();
  // With no controller registered or an empty list the answer is false, and null rows are skipped.
  return missions && std::any_of(missions->ListItemMission.begin(), missions->ListItemMission.end(),
                                 [](const MissionRow* row) { return row && row->OnShow() && row->StageComplete(); });
}

void MissionBadge::Update() {
  if (dot) dot->SetActive(ClaimWaiting(scene()));
}

}  // namespace hoopduel
