/*
 * Works in two steps: a "Hand" object entering may set WaithForAction, and ActiveAction later
 * starts the flight.
 */
#include "actors/sensors/check_with_slamp_dunk.hpp"

#include <algorithm>

#include "actors/actions.hpp"
#include "actors/player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "match/ctrl_game_play.hpp"

namespace hoopduel {

void CheckWithSlampDunk::CheckKey(engine::Collider2D& other) {
  if (!IsTagged(other, "Hand")) return;
  auto* player = dynamic_cast<Player*>(character);
  if (!player || !player->isInAction()) return;
  const bool keyFits = std::find(KeyActive.begin(), KeyActive.end(), player->KeyInput) != KeyActive.end();
  if (!keyFits && !Active) return;
  // With Per at 30, a roll of 29 arms the zone and 30 does not; a failed roll leaves the flag as
  // it was.
  if (random().Range(0, 100) < Per) WaithForAction = true;
}

void CheckWithSlampDunk::UnCheckKey(engine::Collider2D& other) {
  if (IsTagged(other, "Hand")) WaithForAction = false;
}

// Does not test WaithForAction, so the caller must choose an armed zone. The player comes from the
// match, not from character, and must hold the ball.
void CheckWithSlampDunk::ActiveAction() {
  CtrlGamePlay* match = scene().Service<CtrlGamePlay>();
  Player* player = match ? match->GetPlayer() : nullptr;
  if (!player || !player->isBall) return;
  player->ActiveActionWithKey(key);
  player->ArrayAction = gameObject().GetComponentsInChildren<Actions>(true);
  gameObject().SetActive(true);
  engine::log::Info("Active ");
}

}  // namespace hoopduel
