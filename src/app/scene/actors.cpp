// The three actors of a match: the player's character, the CPU levels the match controller copies, and the
// ball. Each is a body on its layer with the rig drawn at its feet.
#include "actors/character.hpp"
#include "app/scene/scene_context.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "match/ctrl_game_play.hpp"

namespace hoopduel::app {
namespace {

using engine::GameObject;

void SetUpCharacter(const SceneContext& c, GameObject& object, Character& actor, const CharacterConfig& config,
                    bool facingLeft) {
  object.SetLayer(layers::kCharacter);
  auto& body = object.AddComponent<engine::Rigidbody2D>();
  body.SetMass(config.mass);
  body.SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
  auto& box = object.AddComponent<engine::BoxCollider2D>();
  box.SetSize({config.bodySize.x, config.bodySize.y});
  box.SetFriction(0);

  actor.speed = config.speed;
  actor.Force = config.Force;
  actor.ForceJumpOnGround = config.ForceJumpOnGround;
  actor.Bounch = config.Bounch;
  actor.timeStartJump = config.timeStartJump;
  actor.High = config.High;
  actor.PercentageThrowBall = config.PercentageThrowBall;
  actor.PercentageDistance = config.PercentageDistance;

  if (!c.rig) return;
  GameObject& look = c.scene.CreateObject("Skeleton", &object.transform());
  look.transform().SetLocalPosition({0, -config.bodySize.y / 2});
  look.transform().SetLocalScale({facingLeft ? -config.rigScale : config.rigScale, config.rigScale});
  auto& skeleton = look.AddComponent<engine::SkeletonAnimation>(c.rig);
  skeleton.sortingOrder = 10;
  actor.AnimationHandle = &skeleton;
}

// Until the CPU's behaviours exist, every level is a character that stands its ground.
engine::Prefab LevelTemplate(const SceneContext& c, const std::string& name) {
  return {name, [&c](GameObject& level) {
            level.SetTag("AI");
            auto& actor = level.AddComponent<Character>();
            SetUpCharacter(c, level, actor, c.config.actors.cpu, true);
          }};
}

}  // namespace

void BuildActors(SceneContext& c) {
  CtrlGamePlay& match = *c.match;
  engine::Transform* play = &match.TransGamePlay->transform();

  GameObject& player = c.scene.CreateObject("Player", play);
  player.SetTag("Player");
  auto& playerActor = player.AddComponent<Character>();
  SetUpCharacter(c, player, playerActor, c.config.actors.player, false);
  match.Player = &playerActor;

  GameObject& ball = c.scene.CreateObject("Ball", play);
  ball.SetLayer(layers::kBall);
  ball.AddComponent<engine::Rigidbody2D>().SetMass(c.config.actors.ball.mass);
  auto& circle = ball.AddComponent<engine::CircleCollider2D>();
  circle.SetRadius(c.config.actors.ball.radius);
  circle.SetBounciness(c.config.actors.ball.bounciness);
  circle.SetFriction(c.config.actors.ball.friction);
  auto& sprite = ball.AddComponent<engine::SpriteRenderer>();
  sprite.sprite = c.Picture("ball.svg");
  sprite.size = {2 * c.config.actors.ball.radius, 2 * c.config.actors.ball.radius};
  sprite.sortingOrder = 20;
  match.Ball = &ball.AddComponent<Character>();

  // A stand-in CPU is there from the start, so the court never stands empty; quick matches replace it.
  for (const std::string& level : c.config.match.AI_CPU) match.AI_CPU.push_back(LevelTemplate(c, level));
  GameObject& cpu = c.scene.Instantiate(match.AI_CPU.front(), play);
  match.AI = cpu.GetComponent<Character>();
}

}  // namespace hoopduel::app
