/*
 * Takes hold of a ball that enters this trigger and reports the catch as a trace event. The ball
 * is halted and removed from the simulation before it is hung on the hand, so physics no longer
 * moves it.
 */
#include "actors/catch_volume.hpp"

#include "actors/ball.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/physics/collider_3d.hpp"
#include "match/match_controller.hpp"

namespace hoopduel {

void CatchVolume::OnTriggerEnter(engine::Collider3D& other) {
  if (other.gameObject().Layer() != layers::kBall || !HandPoint) return;
  Ball* ball = other.gameObject().GetComponent<Ball>();
  if (!ball) return;
  ball->LastHand = Owner;
  ball->Velocity = {};
  if (ball->Body) {
    ball->Body->SetKinematic(true);
    ball->Body->SetSimulated(false);
  }
  if (ball->Sphere()) ball->Sphere()->SetTrigger(true);
  ball->transform().SetParent(&HandPoint->transform(), false);
  // A zero local position puts the ball exactly on HandPoint, wherever it touched the volume.
  ball->transform().SetLocalPosition({});
  const MatchController* match = scene().Service<MatchController>();
  if (Owner && match && (Owner == match->Player || Owner == match->AI)) Owner->isBall = true;
  engine::TraceEvent(scene(), "catch", {{"by", Owner ? Owner->gameObject().Name() : ""}, {"volume", true}});
}

}  // namespace hoopduel
