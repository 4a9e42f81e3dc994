// The player's character, at its start position on the left half, facing the hoop it attacks.
#include "actors/character.hpp"
#include "app/scene/scene_context.hpp"
#include "match/ctrl_game_play.hpp"

namespace hoopduel::app {

void BuildPlayer(SceneContext& c) {
  const CourtConfig& court = c.config.court;
  engine::GameObject& player = c.scene.CreateObject("Player", &c.match->TransGamePlay->transform());
  player.SetTag("Player");
  player.transform().SetPosition({court.posInitPlayer.x, court.posInitPlayer.y});
  auto& actor = player.AddComponent<Character>();
  SetUpCharacter(c, player, actor, c.config.actors.player, false);
  c.match->Player = &actor;
}

}  // namespace hoopduel::app
