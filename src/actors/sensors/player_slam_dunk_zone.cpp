/*
 * Arms the zone when a hand enters and disarms it when the hand leaves; StartSlamDunk then starts
 * the player's action by key and gives him the waypoints found under this object. It does not
 * check Armed itself, so that is up to the caller.
 */
#include "actors/sensors/player_slam_dunk_zone.hpp"

#include <algorithm>

#include "actors/dunk_waypoint.hpp"
#include "actors/player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "match/match_controller.hpp"

namespace hoopduel {

void PlayerSlamDunkZone::OnEnterZone(engine::Collider2D& other) {
  if (!IsTagged(other, handTag)) return;
  auto* player = dynamic_cast<Player*>(character);
  if (!player || player->TimedActionRunning()) return;
  const bool keyFits = std::find(InputKeys.begin(), InputKeys.end(), player->KeyInput) != InputKeys.end();
  if (!keyFits && !Active) return;
  // A lost roll leaves Armed unchanged, and the next roll comes only with another entry.
  if (random().Range(0, 100) < ChancePercent) Armed = true;
}

void PlayerSlamDunkZone::OnLeaveZone(engine::Collider2D& other) {
  if (IsTagged(other, handTag)) Armed = false;
}

void PlayerSlamDunkZone::StartSlamDunk() {
  auto* player = dynamic_cast<Player*>(character);
  if (!player || !player->isBall) return;
  player->ActiveActionWithKey(key);
  player->DunkWaypoints = gameObject().GetComponentsInChildren<DunkWaypoint>(true);
  gameObject().SetActive(true);
}

}  // namespace hoopduel
