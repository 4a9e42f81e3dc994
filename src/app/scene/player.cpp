// The player's character, at its start position on the left half, facing the hoop it attacks, with the hand
// point it carries the ball at and the catch zone that takes the free ball; and the second player, the same
// character mirrored on the right half in the away kit, a template made into a character when a two-player
// match seats him.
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
  engine::GameObject& box = TriggerZone(c.scene, owner.transform(), "BoxHurt", Facing(carry.swingBoxOffset, facingLeft),
                                        ToVector(carry.swingBoxSize));
  auto& hit = box.AddComponent<PlayerSwingBox>();
  hit.key = AI::Key_Stun;
  hit.character = &character;
  hit.rivalTag = rivalTag;
  character.BoxHurt = &box;
  box.SetActive(false);
}

// What tells the two humans apart: the half, the tag of the hand, the rival's body tag, and the kit.
struct Seat {
  CourtSide side;
  const char* handTag;
  const char* rivalTag;
  Kit kit;
};

// A human's character on `player`, with his hand point, catch zone and swing box.
Player& Human(SceneContext& c, engine::GameObject& player, const Seat& seat) {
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
  engine::GameObject& player = c.scene.CreateObject("Player", &c.match->CourtRoot->transform());
  player.SetTag("Player");
  player.transform().SetPosition({court.posInitPlayer.x, court.posInitPlayer.y});
  c.match->Player = &Human(c, player, {CourtSide::Left, "Hand", "AI", Kit::Home});
}

void BuildSecondPlayer(SceneContext& c) {
  c.match->SecondPlayerPrefab = {
      "Player 2", [&c](engine::GameObject& root) {
        const CourtConfig& court = c.config.court;
        root.SetTag("AI");
        root.transform().SetPosition({court.posInitCPU.x, court.posInitCPU.y});
        Player& second = Human(c, root, {CourtSide::Right, kSecondHandTag, "Player", Kit::Away});
        AddSecondPlayerSlamDunks(c, second);
      }};
}

}  // namespace hoopduel::app
