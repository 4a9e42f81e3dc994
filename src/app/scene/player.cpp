// The player's character, at its start position on the left half, facing the hoop it attacks, with the hand
// point it carries the ball at and the catch zone that takes the free ball.
#include "actors/sensors/player_swing_box.hpp"
#include "actors/sensors/ball_catch_zone.hpp"
#include "actors/player.hpp"
#include "app/scene/scene_context.hpp"
#include "cpu/ai.hpp"
#include "engine/physics/collider_2d.hpp"
#include "match/match_controller.hpp"

namespace hoopduel::app {
namespace {


void CatchZone(SceneContext& c, engine::GameObject& owner, Character& character) {
  const CarryConfig& carry = c.config.actors.carry;
  TriggerZone(c.scene, owner.transform(), "CheckWithBall", ToVector(carry.catchZoneOffset),
              ToVector(carry.catchZoneSize))
      .AddComponent<BallCatchZone>()
      .character = &character;
}

// Shown from the swing's "atk" key until the swing ends; a CPU caught in it is stunned.
void SwingHitBox(SceneContext& c, engine::GameObject& owner, Character& character) {
  const CarryConfig& carry = c.config.actors.carry;
  engine::GameObject& box =
      TriggerZone(c.scene, owner.transform(), "BoxHurt", ToVector(carry.swingBoxOffset), ToVector(carry.swingBoxSize));
  auto& hit = box.AddComponent<PlayerSwingBox>();
  hit.key = AI::Key_Stun;
  hit.character = &character;
  character.BoxHurt = &box;
  box.SetActive(false);
}

}  // namespace

void BuildPlayer(SceneContext& c) {
  const CourtConfig& court = c.config.court;
  engine::GameObject& player = c.scene.CreateObject("Player", &c.match->CourtRoot->transform());
  player.SetTag("Player");
  player.transform().SetPosition({court.posInitPlayer.x, court.posInitPlayer.y});
  auto& actor = player.AddComponent<Player>();
  SetUpCharacter(c, player, actor, c.config.actors.player, false, Kit::Home);
  actor.CourtSlots = court.CourtSlots;

  engine::GameObject& hand = c.scene.CreateObject("PosHand", &player.transform());
  hand.SetTag("Hand");
  hand.transform().SetLocalPosition(ToVector(c.config.actors.carry.handOffset));
  actor.HandPoint = &hand;
  AddHandTrigger(c, hand);
  CatchZone(c, player, actor);
  SwingHitBox(c, player, actor);
  c.match->Player = &actor;
}

}  // namespace hoopduel::app
