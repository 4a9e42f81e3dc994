#include "actors/sensors/check_with_ball.hpp"

#include "actors/ball.hpp"
#include "actors/character.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/audio/sound_player.hpp"

namespace hoopduel {

void CheckWithBall::CheckKey(engine::Collider2D& other) {
  if (!IsBall(other) || !character) return;
  Ball* ball = other.gameObject().GetComponent<Ball>();
  inside_ = ball;
  // A ball in the other character's hand stays there.
  const bool taken = ball && !ball->isHand;
  if (taken) character->CatchBall();
  engine::TraceEvent(scene(), "catch", {{"by", character->gameObject().Name()}, {"taken", taken}});
  engine::PlaySound(scene(), "Catch");
}

void CheckWithBall::UnCheckKey(engine::Collider2D& other) {
  if (IsBall(other) && other.gameObject().GetComponent<Ball>() == inside_) inside_ = nullptr;
}

// A shot or a pass that leaves a hand inside the zone flies on; only a ball that has come to the floor is picked up.
void CheckWithBall::FixedUpdate() {
  if (!inside_ || !character || character->isBall || inside_->isHand || !inside_->isGround) return;
  character->CatchBall();
  engine::TraceEvent(scene(), "catch", {{"by", character->gameObject().Name()}, {"taken", true}, {"lying", true}});
}

}  // namespace hoopduel
