// The player's character, at its start position on the left half, facing the hoop it attacks, with the hand
// point it carries the ball at and the catch zone that takes the free ball; and the second player, the same
// character mirrored on the right half in the away kit, parked until a two-player match seats him.
#include "actors/sensors/player_swing_box.hpp"
#include "actors/sensors/ball_catch_zone.hpp"
#include "actors/player.hpp"
#include "app/scene/scene_context.hpp"
#include "cpu/ai.hpp"
#include "engine/physics/collider_2d.hpp"
#include "match/match_controller.hpp"

namespace hoopduel::app {
namespace {


// Carry offsets are given facing right.
engine::Vector2 Facing(Point offset, bool facingLeft) { return {facingLeft ? -offset.x : offset.x, offset.y}; }

void CatchZone(SceneContext& c, engine::GameObject& owner, Character& character, bool facingLeft) {
  const CarryConfig& carry = c.config.actors.carry;
  TriggerZone(c.scene, owner.transform(), "CheckWithBall", Facing(carry.catchZoneOffset, facingLeft),
              ToVector(carry.catchZoneSize))
      .AddComponent<BallCatchZone>()
      .character = &character;
}

// Shown from the swing's "atk" key until the swing ends; a CPU caught in it is stunned.
void SwingHitBox(SceneContext& c, engine::GameObject& owner, Character& character, const char* rivalTag,
                 bool facingLeft) {
  const CarryConfig& carry = c.config.actors.carry;
  engine::GameObject& box = TriggerZone(c.scene, owner.transform(), "BoxHurt",
                                        Facing(carry.swingBoxOffset, facingLeft), ToVector(carry.swingBoxSize));
  auto& hit = box.AddComponent<PlayerSwingBox>();
  hit.key = AI::Key_Stun;
  hit.character = &character;
  hit.rivalTag = rivalTag;
  character.BoxHurt = &box;
  box.SetActive(false);
}

// What tells the two humans apart: the half, the tags of the body and the hand, and the kit.
struct Seat {
  const char* name;
  CourtSide side;
  Point start;
  const char* tag;
  const char* handTag;
  const char* rivalTag;
  Kit kit;
};

Player& BuildHuman(SceneContext& c, const Seat& seat) {
  engine::GameObject& player = c.scene.CreateObject(seat.name, &c.match->CourtRoot->transform());
  player.SetTag(seat.tag);
  player.transform().SetPosition({seat.start.x, seat.start.y});
  auto& actor = player.AddComponent<Player>();
  actor.side = seat.side;
  const bool facingLeft = seat.side == CourtSide::Right;
  SetUpCharacter(c, player, actor, c.config.actors.player, facingLeft, seat.kit);
  actor.CourtSlots = c.config.court.CourtSlots;

  engine::GameObject& hand = c.scene.CreateObject("PosHand", &player.transform());
  hand.SetTag(seat.handTag);
  hand.transform().SetLocalPosition(Facing(c.config.actors.carry.handOffset, facingLeft));
  actor.HandPoint = &hand;
  AddHandTrigger(c, hand);
  CatchZone(c, player, actor, facingLeft);
  SwingHitBox(c, player, actor, seat.rivalTag, facingLeft);
  return actor;
}

}  // namespace

void BuildPlayer(SceneContext& c) {
  const CourtConfig& court = c.config.court;
  c.match->Player = &BuildHuman(c, {"Player", CourtSide::Left, court.posInitPlayer, "Player", "Hand", "AI", Kit::Home});
}

void BuildSecondPlayer(SceneContext& c) {
  const CourtConfig& court = c.config.court;
  Player& second =
      BuildHuman(c, {"Player 2", CourtSide::Right, court.posInitCPU, "AI", kSecondHandTag, "Player", Kit::Away});
  c.match->SecondPlayer = &second;
  second.gameObject().SetActive(false);
}

}  // namespace hoopduel::app
