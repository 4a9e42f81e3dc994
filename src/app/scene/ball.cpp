// The ball: a bouncing circle on the ball layer, named "Ball" so that no character's Destroy takes it.
#include "actors/character.hpp"
#include "app/scene/scene_context.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "match/ctrl_game_play.hpp"

namespace hoopduel::app {

void BuildBall(SceneContext& c) {
  const BallConfig& config = c.config.actors.ball;
  engine::GameObject& ball = c.scene.CreateObject("Ball", &c.match->TransGamePlay->transform());
  ball.SetLayer(layers::kBall);
  ball.transform().SetPosition({c.config.court.posInitBall.x, c.config.court.posInitBall.y});
  ball.AddComponent<engine::Rigidbody2D>().SetMass(config.mass);
  auto& circle = ball.AddComponent<engine::CircleCollider2D>();
  circle.SetRadius(config.radius);
  circle.SetBounciness(config.bounciness);
  circle.SetFriction(config.friction);
  auto& sprite = ball.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = c.Picture("ball.svg");
  sprite.size = {2 * config.radius, 2 * config.radius};
  sprite.sortingOrder = 20;
  c.match->Ball = &ball.AddComponent<Character>();
}

}  // namespace hoopduel::app
