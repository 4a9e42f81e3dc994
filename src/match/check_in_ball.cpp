/*
 * Decides when the ball has scored at one hoop and what the basket is worth. SetKey records the
 * zones the ball enters; once the pass is complete it closes the round on the match and calls
 * Score, which has Judge pick badge, sound and points and passes them on. isCanGlobal bars a pass
 * that began from below, and isGlobal bars more keys after a basket until RestorCheckBoard.
 */
#include "match/check_in_ball.hpp"

#include <cmath>

#include "actors/ball.hpp"
#include "actors/player.hpp"
#include "cpu/ai.hpp"
#include "engine/audio/sound_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "match/ctrl_game_play.hpp"
#include "match/hoop_effect.hpp"

namespace hoopduel {

void CheckInBall::Init() {
  for (const char* key : {Key_Baset_1, Key_Baset_2, Key_Global, Key_Coll_2, Key_Reset}) Global[key] = 0;
}

void CheckInBall::RestorCheckBoard() {
  isCanGlobal = true;
  isGlobal = false;
  for (auto& [key, value] : Global) value = 0;
}

void CheckInBall::Update() {
  if (!Hool || !TargetHool) return;
  const engine::Vector2 net = Hool->transform().Position(), target = TargetHool->transform().Position();
  // The direction is reversed between the two sides; 57.29578 turns radians into degrees, so a
  // direction of (0, 1) gives 90.
  const engine::Vector2 d = BoardOf != 0 ? net - target : target - net;
  Hool->transform().SetRotation(std::atan2(d.y, d.x) * 57.29578f);
}

void CheckInBall::SetKey(const std::string& key) {
  if (isGlobal) return;
  Global[key] = 1;
  engine::TraceEvent(scene(), "zone_key", {{"board", BoardOf}, {"key", key}, {"value", 1}});
  if (Key(Key_Global) == 0 || !isCanGlobal) return;
  // Up through the ring from below: this pass can no longer count.
  if (Key(Key_Baset_2) == 1 && Key(Key_Baset_1) == 0) {
    isCanGlobal = false;
    return;
  }
  // Both ring keys must be set. Had Basket_2 come alone, isCanGlobal would already be false and a
  // later Basket_1 would stop at the check above.
  if (Key(Key_Baset_1) + Key(Key_Baset_2) != 2) return;
  CtrlGamePlay* match = scene().Service<CtrlGamePlay>();
  // A stopped clock alone does not refuse a basket, so a shot that lands after time is up still
  // counts until isEndGame is set. isCompleteRound lives on the match, so it bars the other hoop
  // too.
  if (!match || (!match->isPlaying && match->isEndGame) || match->isCompleteRound) return;
  match->isCompleteRound = true;
  match->ResetRound();
  engine::PlaySound(scene(), "Goal");
  Score();
  isGlobal = true;
}

void CheckInBall::RestoreKey(const std::string& key) {
  if (key == Key_Global) {
    isCanGlobal = true;
    for (auto& [name, value] : Global) value = 0;
  } else if (key == Key_Reset) {
    isCanGlobal = true;
    // Key_Global stays set here, so a ball still inside that zone can begin a new pass without
    // entering it again.
    Key(Key_Baset_1) = Key(Key_Baset_2) = Key(Key_Coll_2) = 0;
  } else {
    // Leaving a ring zone clears nothing, so the ball need not be in both zones at once.
    return;
  }
  engine::TraceEvent(scene(), "zone_key", {{"board", BoardOf}, {"key", key}, {"value", 0}});
}

// When the scorer was not the last to hold the ball, the defaults of Basket apply: two points and
// no effect. A special move comes before type and clean, so it gives 2 points even for a Point_3
// throw; a clean three still gives 3.
CheckInBall::Basket CheckInBall::Judge(bool scorerHeldLast, TypeScore type, bool specialMove, bool clean,
                                       TypeScore cleanThreeBadge) {
  if (!scorerHeldLast) return {};
  if (specialMove) return {false, TypeScore::JumpBall, "SlampDunk", 2};
  if (type == TypeScore::Point_3) return {clean, clean ? cleanThreeBadge : TypeScore::Point_3, "3Point", 3};
  return {clean, clean ? TypeScore::Clean_Shoot : TypeScore::Point_2, "2Point", 2};
}

void CheckInBall::Score() {
  // SetKey has already checked that the match exists; any other caller would have to do the same.
  CtrlGamePlay& match = *scene().Service<CtrlGamePlay>();
  const Ball* ball = match.GetBall();
  const Character* lastHand = ball ? ball->LastHand : nullptr;
  // One Coll_2 key since the last clearing is enough to make the basket not clean.
  const bool clean = Key(Key_Coll_2) == 0;
  Basket basket;
  if (BoardOf == 1) {
    const Player* player = match.GetPlayer();
    if (player)
      basket = Judge(lastHand == player, player->type, !player->isInAction(), clean, TypeScore::Point_3);
  } else if (BoardOf == 0) {
    const auto* cpu = dynamic_cast<const AI*>(match.GetCPU());
    if (cpu) basket = Judge(lastHand == cpu, cpu->type, !cpu->OnActionEFF.Empty(), clean, TypeScore::Clean_Shoot);
  } else {
    return;  // a hoop of nobody's: the round still ends
  }
  engine::log::Info("Player : {}", TypeScoreName(basket.badge));
  if (basket.cleanEffect) PlayClean();
  match.SetScore(basket.badge);
  engine::PlaySound(scene(), basket.sound);
  engine::TraceEvent(scene(), "basket", {{"board", BoardOf}, {"badge", TypeScoreName(basket.badge)},
                                         {"points", basket.points}, {"sound", basket.sound}, {"clean", clean}});
  if (BoardOf == 1) match.GlobalPlayer(basket.points);
  else match.GlobalCPU(basket.points);
}

void CheckInBall::PlayClean() {
  if (!Eff_Clean) return;
  Eff_Clean->Play();
  engine::TraceEvent(scene(), "effect", {{"board", BoardOf}, {"kind", "clean"}});
}

void CheckInBall::PlayEff() {
  if (!Eff_SlampDunk) return;
  Eff_SlampDunk->Play();
  engine::TraceEvent(scene(), "effect", {{"board", BoardOf}, {"kind", "slam_dunk"}});
}

}  // namespace hoopduel
