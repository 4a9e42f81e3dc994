/*
 * Seizes a ball that enters this trigger: it is stopped, taken out of the physics simulation and
 * parented to the hand, so from then on it moves with PosHand.
 */
#include "actors/catch_ball.hpp"

#include "actors/ball.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/physics/collider_3d.hpp"
#include "match/ctrl_game_play.hpp"

namespace hoopduel {

void CatchBall::OnTriggerEnter(engine::Collider3D& other) {
  if (other.gameObject().Layer() != layers::kBall || !PosHand) return;
  Ball* ball = other.gameObject().GetComponent<Ball>();
  if (!ball) return;
  ball->LastHand = Handle;
  ball->Velocity = {};
  if (ball->Body) {
    ball->Body->SetKinematic(true);
    ball->Body->SetSimulated(false);
  }
  if (ball->Sphere()) ball->Sphere()->SetTrigger(true);
  ball->transform().SetParent(&PosHand->transform(), false);
  ball->transform().SetLocalPosition({});
  const CtrlGamePlay* match = scene().Service<CtrlGamePlay>();
  // Only the match's two sides are flagged as holding the ball; with any other Handle the ball is
  // still carried, but no isBall changes.
  if (Handle && match && (Handle == match->Player || Handle == match->AI)) Handle->isBall = true;
  engine::TraceEvent(scene(), "catch", {{"by", Handle ? Handle->gameObject().Name() : ""}, {"volume", true}});
}

}  // namespace hoopduel
