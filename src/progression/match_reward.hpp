// What a finished match is worth: the plain result the court hands up, the coins and mission counts it earns,
// decided in one place, and the settlement that pays them into the profile once.
#pragma once

#include <vector>

#include "engine/core/component.hpp"

namespace hoopduel {

// A two-player match is the couch mode: two people on one screen, for nothing but the score.
enum class MatchKind { Quick, TournamentRound, TournamentFinal, TwoPlayers };

struct MatchResult {
  int playerPoints = 0;
  int cpuPoints = 0;
  MatchKind kind = MatchKind::Quick;

  bool Won() const { return playerPoints > cpuPoints; }
};

struct MatchReward {
  static constexpr int kQuickMatchWin = 100;
  static constexpr int kTournamentWin = 500;

  int coins = 0;
  // A won round of the bracket pays nothing yet and shows no reward at all.
  bool shown = true;
  // Mission ids to count, in order (one id may come twice: a quick match counts twice for "play matches").
  std::vector<int> missions;
};

MatchReward RewardFor(const MatchResult& result);

// Pays each finished match once and remembers it for the result screen; a doubled reward (after a watched
// video) pays the same coins again, at most once.
class MatchSettlement : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  void Settle(const MatchResult& result);
  // True when it paid; false when there was nothing to double or it was doubled already.
  bool PayDouble();

  const MatchResult& Result() const { return result_; }
  const MatchReward& Reward() const { return reward_; }
  // The coins this match has paid so far.
  int Paid() const { return paid_; }

 private:
  MatchResult result_;
  MatchReward reward_;
  int paid_ = 0;
  bool doubled_ = false;
};

}  // namespace hoopduel
