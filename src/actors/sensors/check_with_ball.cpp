#include "actors/sensors/check_with_ball.hpp"

#include "actors/ball.hpp"
#include "actors/character.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/physics/collider_2d.hpp"
#include "shell/audio_ctrl.hpp"

namespace hoopduel {

void CheckWithBall::CheckKey(engine::Collider2D& other) {
  if (!IsBall(other) || !character) return;
  // A ball in the other character's hand stays there.
  const Ball* ball = other.gameObject().GetComponent<Ball>();
  const bool taken = ball && !ball->isHand;
  if (taken) character->CatchBall();
  engine::TraceEvent(scene(), "catch", {{"by", character->gameObject().Name()}, {"taken", taken}});
  PlaySound(scene(), "Catch");
}

}  // namespace hoopduel
