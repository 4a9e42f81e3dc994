/*
 * Connects a running match to the front end through services looked up on the scene. While
 * registered as the MatchHost, it answers whether the court is frozen and takes the calls for a
 * finished or restarting match and for a created or refused opponent. Services are looked up
 * afresh on every call, and a missing one is skipped. The two couch seats are the only state kept
 * here: JoinPad gives them pads, and SeatPlayers points the players at them.
 */
#include "shell/court_host.hpp"

#include "actors/player.hpp"
#include "engine/core/scene_service.hpp"
#include "engine/core/trace.hpp"
#include "match/match_controller.hpp"
#include "progression/match_reward.hpp"
#include "progression/profile_data.hpp"
#include "progression/tournament_controller.hpp"
#include "shell/controls_help.hpp"
#include "shell/game_manager.hpp"

namespace hoopduel {

void CourtHost::Awake() {
  // The first host to wake keeps the place; a later one leaves the registration alone.
  if (scene().Service<MatchHost>() == nullptr) scene().SetService<MatchHost>(this);
}

void CourtHost::OnDestroy() {
  // Only its own registration is cleared, so destroying an unregistered host doesn't cut the match
  // off from the active one.
  if (scene().Service<MatchHost>() == this) scene().SetService<MatchHost>(nullptr);
}

bool CourtHost::MatchFrozen() const {
  const GameManager* manager = scene().Service<GameManager>();
  // The first match's keys overlay holds the countdown until the player has read it.
  const ControlsHelp* help = scene().Service<ControlsHelp>();
  return (manager && manager->MatchFrozen()) || (help && help->OverlayShown());
}

void CourtHost::MatchOver(MatchScore score) {
  GameManager* manager = scene().Service<GameManager>();
  // Settling comes before the result screen opens, so the screen opens on a match that is already
  // settled.
  if (auto* settlement = scene().Service<MatchSettlement>()) settlement->Settle(ResultOf(score));
  if (manager) manager->OpenSingle(ScreenId::ResultScreen);
}

MatchResult CourtHost::ResultOf(MatchScore score) const {
  const GameManager* manager = scene().Service<GameManager>();
  const TournamentController* tournament = scene().Service<TournamentController>();
  const MatchController* match = scene().Service<MatchController>();
  MatchKind kind = MatchKind::Quick;
  // Two players outrank the manager's flag, so a couch match is never reported as a bracket match.
  // Without a manager the kind stays Quick, and a bracket match without a tournament service
  // counts as a round, not a final.
  if (match && match->TwoPlayers()) kind = MatchKind::TwoPlayers;
  else if (manager && !manager->isQuickMatch)
    kind = tournament && tournament->isFinalMatchTour() ? MatchKind::TournamentFinal : MatchKind::TournamentRound;
  return {score.playerPoints, score.cpuPoints, kind};
}

void CourtHost::MatchRestarting() {
  GameManager* manager = scene().Service<GameManager>();
  if (!manager) return;
  manager->CloseSingle(ScreenId::ResultScreen);
  // Both flags have to fall, since either one alone keeps the match frozen.
  manager->isGameOver = false;
  manager->isGamePause = false;
}

void CourtHost::OpponentRefused(const std::string& fault) {
  GameManager* manager = scene().Service<GameManager>();
  if (!manager) return;
  manager->OpenScreen(ScreenId::Home);
  manager->ShowStatus("This opponent can't play: " + fault);
}

void CourtHost::OpponentCreated(EquipmentSkin* outfit) {
  if (ProfileData* data = scene().Service<ProfileData>()) data->CpuSkin = outfit;
  // The new character may be a second Player, which needs its controls pointed at the second seat.
  SeatPlayers();
}

void CourtHost::JoinPad(int pad) {
  // A pad that already has a seat is ignored, so pressing it again can't take the other seat too.
  for (const SeatControls& seat : seats_)
    if (seat.pad == pad) return;
  for (int seat = 0; seat < 2; ++seat) {
    // A negative pad number marks a free seat. Pads are stored from 0 but traced from 1: pad 0
    // joining the first seat is traced as player 1, pad 1. With both seats taken, another pad
    // changes nothing.
    if (seats_[seat].pad >= 0) continue;
    seats_[seat].pad = pad;
    engine::TraceEvent(scene(), "pad_join", {{"player", seat + 1}, {"pad", pad + 1}});
    return;
  }
}

// A single player keeps the scene's controls; a couch match gives each side its player's set.
void CourtHost::SeatPlayers() {
  const MatchController* match = scene().Service<MatchController>();
  if (!match) return;
  const bool two = match->TwoPlayers();
  // The player gets a pointer into seats_, so a pad that joins later reaches him without seating
  // again, and this host must outlive that use.
  if (Player* first = match->GetPlayer()) first->controls = two ? &seats_[0] : nullptr;
  // The cast gives null for an opponent that is no Player, and such an opponent gets no seat.
  if (auto* second = dynamic_cast<Player*>(match->SecondPlayer)) second->controls = &seats_[1];
}

}  // namespace hoopduel
