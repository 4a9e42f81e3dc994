#include "actors/sensors/ball_catch_zone.hpp"

#include "actors/ball.hpp"
#include "actors/character.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/audio/sound_player.hpp"

namespace hoopduel {

void BallCatchZone::OnEnterZone(engine::Collider2D& other) {
  if (!IsBall(other) || !character) return;
  Ball* ball = other.gameObject().GetComponent<Ball>();
  inside_ = ball;
  // A ball in the other character's hand stays there.
  const bool taken = ball && !ball->isHeld;
  if (taken) character->CatchBall();
  engine::TraceEvent(scene(), "catch", {{"by", character->gameObject().Name()}, {"taken", taken}});
  engine::PlaySound(scene(), "Catch");
}

void BallCatchZone::OnLeaveZone(engine::Collider2D& other) {
  if (IsBall(other) && other.gameObject().GetComponent<Ball>() == inside_) inside_ = nullptr;
}

// A shot or a pass that leaves a hand inside the zone flies on; only a ball that has come to the floor is picked up.
void BallCatchZone::FixedUpdate() {
  if (!inside_ || !character || character->isBall || inside_->isHeld || !inside_->isGround) return;
  character->CatchBall();
  engine::TraceEvent(scene(), "catch", {{"by", character->gameObject().Name()}, {"taken", true}, {"lying", true}});
}

}  // namespace hoopduel
