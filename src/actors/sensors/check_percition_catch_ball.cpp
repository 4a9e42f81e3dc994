/*
 * Runs the current CPU's trigger action while the ball is inside, recognising the ball by its
 * layer, not by a tag.
 */
#include "actors/sensors/check_percition_catch_ball.hpp"

#include "cpu/ai.hpp"

namespace hoopduel {

void CheckPercitionCatchBall::CheckKey(engine::Collider2D& other) {
  if (AI* cpu = CurrentCpu(); cpu && IsBall(other)) cpu->RunActionTrigger(key);
}

void CheckPercitionCatchBall::UnCheckKey(engine::Collider2D& other) {
  if (AI* cpu = CurrentCpu(); cpu && IsBall(other)) cpu->RemoveActionTriggerWithKey(key);
}

}  // namespace hoopduel
