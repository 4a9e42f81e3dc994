/*
 * Ends a dunk flight: on arrival the ball is pushed through the match service, then the sound, the
 * trace event and the hoop's effect follow.
 */
#include "actors/throw_waypoint.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/trace.hpp"
#include "match/match_controller.hpp"
#include "engine/audio/sound_player.hpp"

namespace hoopduel {

HoopSensor* ThrowWaypoint::FindHoop() const {
  const engine::Transform* up = &transform();
  // A hierarchy with fewer than three parents ends the climb early and gives null.
  for (int level = 0; level < 3 && up; ++level) up = up->Parent();
  return up ? up->gameObject().GetComponent<HoopSensor>() : nullptr;
}

void ThrowWaypoint::OnArrive() {
  const engine::Vector2 from = transform().LocalPosition();
  const engine::Vector2 to = PushTarget ? PushTarget->transform().LocalPosition() : from;
  // Force alone sets the length: from (1, 2) to (4, 6) with Force 10 gives (6, 8).
  const engine::Vector2 direction = (to - from).Normalized() * Force;
  if (auto* match = scene().Service<MatchController>()) match->PushBall(direction);
  if (!hoopSensor) hoopSensor = FindHoop();
  engine::PlaySound(scene(), "Slamp");
  engine::TraceEvent(scene(), "slam_dunk_push", {{"x", direction.x}, {"y", direction.y}});
  if (hoopSensor) hoopSensor->PlaySlamDunkEffect();
}

}  // namespace hoopduel
