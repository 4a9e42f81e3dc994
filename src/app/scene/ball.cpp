// The ball: a bouncing circle on the ball layer, named "Ball" so that no character's Destroy takes it, with
// its sphere on the catch volumes' channel, the size of the fall-prediction points the CPU's zones test, and its
// shadow.
#include "actors/ball.hpp"
#include "app/scene/scene_context.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/collider_3d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "match/match_controller.hpp"
#include "shell/court_feedback.hpp"

namespace hoopduel::app {
namespace {

// Under the ball on the floor, so a player reads where it will come down at a glance.
void Shadow(SceneContext& c, engine::GameObject& ball, float radius) {
  engine::GameObject& shadow = c.scene.CreateObject("BallShadow", &c.match->CourtRoot->transform());
  auto& sprite = shadow.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = c.Picture("ball_shadow.svg");
  sprite.sortingOrder = 1;
  auto& follow = shadow.AddComponent<FloorShadow>();
  follow.target = &ball.transform();
  follow.floorY = c.config.court.floorTop;
  follow.size = {3.2f * radius, 0.8f * radius};
}

}  // namespace

void BuildBall(SceneContext& c) {
  const BallConfig& config = c.config.actors.ball;
  engine::GameObject& ball = c.scene.CreateObject("Ball", &c.match->CourtRoot->transform());
  ball.SetLayer(layers::kBall);
  ball.transform().SetPosition({c.config.court.posInitBall.x, c.config.court.posInitBall.y});
  // Free flight under the match's gravity alone (the arcs are computed for exactly that).
  auto& body = ball.AddComponent<engine::Rigidbody2D>();
  body.SetMass(config.mass);
  body.SetGravityScale(1);
  auto& circle = ball.AddComponent<engine::CircleCollider2D>();
  circle.SetRadius(config.radius);
  circle.SetBounciness(config.bounciness);
  circle.SetFriction(config.friction);
  ball.AddComponent<engine::SphereCollider>().SetRadius(config.sphereRadius);
  auto& sprite = ball.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = c.Picture("ball.svg");
  sprite.size = {2 * config.radius, 2 * config.radius};
  sprite.sortingOrder = 20;

  auto& actor = ball.AddComponent<Ball>();
  actor.CourtSlots = c.config.court.CourtSlots;
  actor.PathPointRadius = config.markerRadius;
  c.match->Ball = &actor;
  Shadow(c, ball, config.radius);
}

}  // namespace hoopduel::app
