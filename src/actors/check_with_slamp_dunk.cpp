/*
 * Starts the player's action named by `key`, hands him the Actions found under this object and
 * activates the object. It does nothing unless the current player holds the ball.
 */
#include "actors/check_with_slamp_dunk.hpp"

#include "actors/actions.hpp"
#include "actors/player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "match/ctrl_game_play.hpp"

namespace hoopduel {

void CheckWithSlampDunk::ActiveAction() {
  Player* player = CtrlGamePlay::Ins ? CtrlGamePlay::Ins->GetPlayer() : nullptr;
  if (!player || !player->isBall) return;
  player->ActiveActionWithKey(key);
  player->ArrayAction = gameObject().GetComponentsInChildren<Actions>(true);
  gameObject().SetActive(true);
  engine::log::Info("Active ");
}

}  // namespace hoopduel
