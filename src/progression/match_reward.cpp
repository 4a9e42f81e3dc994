/*
 * Decides what a finished match earns and pays it out. RewardFor works from the result alone and
 * changes nothing else; Settle stores its answer, counts the missions and adds the coins through
 * the scene's services, skipping a service that is absent. PayDouble works on the reward that the
 * latest Settle left behind, so it must come after it.
 */
#include "progression/match_reward.hpp"

#include "engine/core/scene_service.hpp"
#include "progression/mission_controller.hpp"
#include "progression/profile_data.hpp"

namespace hoopduel {
namespace {

// Mission ids as missions.json numbers them.
constexpr int kPlayMatches = 0, kPlayTournaments = 1, kWinTournament = 2, kWinWithoutConceding = 3, kLoseMatch = 7;

}  // namespace

MatchReward RewardFor(const MatchResult& result) {
  MatchReward reward;
  if (result.kind == MatchKind::TwoPlayers) {
    reward.shown = false;
    return reward;
  }
  const bool quick = result.kind == MatchKind::Quick;
  reward.missions.push_back(kPlayMatches);
  if (result.Won() && quick) {
    reward.coins = MatchReward::kQuickMatchWin;
    if (result.cpuPoints == 0) reward.missions.push_back(kWinWithoutConceding);
  } else if (result.Won() && result.kind == MatchKind::TournamentFinal) {
    reward.missions.push_back(kWinTournament);
    reward.coins = MatchReward::kTournamentWin;
  } else if (result.Won()) {
    reward.shown = false;
  } else {
    // Won needs strictly more points, so a draw such as 4 to 4 counts as a lost match too.
    reward.missions.push_back(kLoseMatch);
  }
  reward.missions.push_back(quick ? kPlayMatches : kPlayTournaments);
  return reward;
}

void MatchSettlement::Awake() { engine::ClaimService(*this); }
void MatchSettlement::OnDestroy() { engine::ReleaseService(*this); }

void MatchSettlement::Settle(const MatchResult& result) {
  result_ = result;
  reward_ = RewardFor(result);
  // A new match starts unpaid and may be doubled again; both fields still describe the previous
  // one until here.
  paid_ = 0;
  doubled_ = false;
  if (auto* missions = scene().Service<MissionController>())
    for (int id : reward_.missions) missions->UpdateMission(id);
  if (reward_.coins <= 0) return;
  if (auto* data = scene().Service<ProfileData>()) data->AddCoin(reward_.coins, "match reward");
  paid_ = reward_.coins;
}

bool MatchSettlement::PayDouble() {
  if (doubled_ || reward_.coins <= 0) return false;
  if (auto* data = scene().Service<ProfileData>()) data->AddCoin(reward_.coins, "double reward");
  doubled_ = true;
  paid_ += reward_.coins;
  return true;
}

}  // namespace hoopduel
