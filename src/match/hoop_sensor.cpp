/*
 * Decides when the ball has dropped through a hoop and what that basket gives. SetKey latches a
 * key for each zone the ball enters and, once a pass is complete, claims the round on the match
 * controller, starts its reset and calls Score, which asks Judge for the badge, sound and points.
 * ClearKey drops keys when the ball leaves certain zones. After a basket the sensor ignores
 * further zones until Rearm.
 */
#include "match/hoop_sensor.hpp"

#include <cmath>

#include "actors/ball.hpp"
#include "actors/player.hpp"
#include "cpu/ai.hpp"
#include "engine/audio/sound_player.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "match/match_controller.hpp"
#include "match/hoop_effect.hpp"
#include "engine/core/trig.hpp"

namespace hoopduel {

// passCanCount stays false here, so no pass counts until Rearm runs or the ball leaves the hoop
// area or the reset zone.
void HoopSensor::Init() {
  for (const char* key : {Key_Ring_Top, Key_Ring_Bottom, Key_Hoop_Area, Key_Rim_Touch, Key_Reset}) ZoneKeys[key] = 0;
}

void HoopSensor::Rearm() {
  passCanCount = true;
  scored = false;
  for (auto& [key, value] : ZoneKeys) value = 0;
}

void HoopSensor::Update() {
  if (!Net || !NetTarget) return;
  const engine::Vector2 net = Net->transform().Position(), target = NetTarget->transform().Position();
  // The two hoops measure the direction opposite ways. With the net at (3, 2) and its target at
  // (3, 1), hoop 1 gets (0, 1) and turns to 90 degrees, hoop 0 gets (0, -1) and turns to -90.
  const engine::Vector2 d = DefendedBy != 0 ? net - target : target - net;
  Net->transform().SetRotation(engine::trig::Atan2(d.y, d.x) * 57.29578f);
}

void HoopSensor::SetKey(const std::string& key) {
  if (scored) return;
  ZoneKeys[key] = 1;
  engine::TraceEvent(scene(), "zone_key", {{"board", DefendedBy}, {"key", key}, {"value", 1}});
  if (Key(Key_Hoop_Area) == 0 || !passCanCount) return;
  // Up through the ring from below: this pass can no longer count.
  if (Key(Key_Ring_Bottom) == 1 && Key(Key_Ring_Top) == 0) {
    passCanCount = false;
    return;
  }
  // Leaving a ring zone does not clear its key, so top and then bottom add up to 2 even if the
  // ball is never in both at once.
  if (Key(Key_Ring_Top) + Key(Key_Ring_Bottom) != 2) return;
  MatchController* match = scene().Service<MatchController>();
  // Baskets are refused only when play has stopped and the match is decided. A shot still in the
  // air when the clock runs out therefore counts.
  if (!match || (!match->isPlaying && match->isEndGame) || match->roundScored) return;
  match->roundScored = true;
  match->ResetRound();
  engine::PlaySound(scene(), "Goal");
  Score();
  scored = true;
}

void HoopSensor::ClearKey(const std::string& key) {
  if (key == Key_Hoop_Area) {
    passCanCount = true;
    for (auto& [name, value] : ZoneKeys) value = 0;
  } else if (key == Key_Reset) {
    passCanCount = true;
    // The hoop area key is kept, because the ball may still be inside that area and can start a
    // new pass without entering it again.
    Key(Key_Ring_Top) = Key(Key_Ring_Bottom) = Key(Key_Rim_Touch) = 0;
  } else {
    return;
  }
  engine::TraceEvent(scene(), "zone_key", {{"board", DefendedBy}, {"key", key}, {"value", 0}});
}

HoopSensor::Basket HoopSensor::Judge(bool scorerHeldLast, BasketKind type, bool specialMove, bool clean,
                                     BasketKind cleanThreeBadge) {
  // If the scorer was not the last to hold the ball, the defaults apply: a plain two-point basket,
  // without the clean effect even when the rim was not touched.
  if (!scorerHeldLast) return {};
  // The special move is tested first, so it hides both a three-point type and a clean shot: always
  // 2 points.
  if (specialMove) return {false, BasketKind::SlamDunk, "SlampDunk", 2};
  if (type == BasketKind::Point_3) return {clean, clean ? cleanThreeBadge : BasketKind::Point_3, "3Point", 3};
  return {clean, clean ? BasketKind::CleanShot : BasketKind::Point_2, "2Point", 2};
}

void HoopSensor::Score() {
  // The service is dereferenced unchecked; SetKey has already made sure it exists.
  MatchController& match = *scene().Service<MatchController>();
  const Ball* ball = match.GetBall();
  const Character* lastHand = ball ? ball->LastHand : nullptr;
  const bool clean = Key(Key_Rim_Touch) == 0;
  Basket basket;
  if (DefendedBy == 1) {
    const Player* player = match.GetPlayer();
    if (player)
      basket = Judge(lastHand == player, player->type, player->TimedActionRunning(), clean, BasketKind::Point_3);
  } else if (DefendedBy == 0) {
    const auto* cpu = dynamic_cast<const AI*>(match.GetCPU());
    const auto* second = dynamic_cast<const Player*>(match.GetCPU());
    if (cpu) basket = Judge(lastHand == cpu, cpu->type, !cpu->OnEffectTimers.Empty(), clean, BasketKind::CleanShot);
    else if (second)
      basket = Judge(lastHand == second, second->type, second->TimedActionRunning(), clean, BasketKind::Point_3);
  } else {
    return;  // a hoop of nobody's: the round still ends
  }
  if (basket.cleanEffect) PlayClean();
  match.ShowScoreBadge(basket.badge);
  engine::PlaySound(scene(), basket.sound);
  engine::TraceEvent(scene(), "basket",
                     {{"board", DefendedBy},
                      {"badge", BasketKindName(basket.badge)},
                      {"points", basket.points},
                      {"sound", basket.sound},
                      {"clean", clean}});
  // Points follow the hoop, not the thrower, so a ball put through one's own hoop scores for the
  // other side.
  if (DefendedBy == 1) match.AddPlayerPoints(basket.points);
  else match.AddCpuPoints(basket.points);
}

void HoopSensor::PlayClean() {
  if (!CleanFlash) return;
  CleanFlash->Play();
  engine::TraceEvent(scene(), "effect", {{"board", DefendedBy}, {"kind", "clean"}});
}

void HoopSensor::PlaySlamDunkEffect() {
  if (!DunkBurst) return;
  DunkBurst->Play();
  engine::TraceEvent(scene(), "effect", {{"board", DefendedBy}, {"kind", "slam_dunk"}});
}

}  // namespace hoopduel
