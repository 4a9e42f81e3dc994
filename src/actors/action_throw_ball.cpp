/*
 * Ends a slam-dunk flight by turning the offset between two waypoints into a push of strength
 * Force on the ball, then plays the sound, traces the push and starts the hoop's effect.
 */
#include "actors/action_throw_ball.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/trace.hpp"
#include "match/ctrl_game_play.hpp"
#include "engine/audio/sound_player.hpp"

namespace hoopduel {

CheckInBall* ActionThrowBall::FindHoop() const {
  const engine::Transform* up = &transform();
  for (int level = 0; level < 3 && up; ++level) up = up->Parent();
  return up ? up->gameObject().GetComponent<CheckInBall>() : nullptr;
}

void ActionThrowBall::SetAction() {
  // Local positions give a true direction only while both waypoints share a parent's frame.
  const engine::Vector2 from = transform().LocalPosition();
  const engine::Vector2 to = Trans ? Trans->transform().LocalPosition() : from;
  const engine::Vector2 direction = (to - from).Normalized() * Force;
  if (auto* match = scene().Service<CtrlGamePlay>()) match->PushBall(direction);
  // Retries the lookup when Awake left no hoop.
  if (!checkInball) checkInball = FindHoop();
  engine::PlaySound(scene(), "Slamp");
  engine::TraceEvent(scene(), "slam_dunk_push", {{"x", direction.x}, {"y", direction.y}});
  if (checkInball) checkInball->PlayEff();
}

}  // namespace hoopduel
