// The front end's side of the court's door: freezes the court while the game manager says so (or the keys overlay
// holds the countdown), settles a finished match and opens the result overlay, and hands a new CPU character's
// outfit to the data store for dressing; seats the two players of a couch match on their own sets of keys.
#pragma once

#include "actors/game_controls.hpp"
#include "engine/core/component.hpp"
#include "match/match_host.hpp"
#include "progression/match_reward.hpp"

namespace hoopduel {

class CourtHost : public engine::Component, public MatchHost {
 public:
  void Awake() override;
  void OnDestroy() override;

  bool MatchFrozen() const override;
  void MatchOver(MatchScore score) override;
  void MatchRestarting() override;
  void OpponentRefused(const std::string& fault) override;
  void OpponentCreated(EquipmentSkin* outfit) override;

  // The first pad pressed joins the first couch seat without one; a pad keeps its seat for the session (its
  // number comes back with it when it is plugged in again).
  void JoinPad(int pad);
  const SeatControls& Seat(int seat) const { return seats_[seat == 0 ? 0 : 1]; }

 private:
  SeatControls seats_[2]{SeatControls(0), SeatControls(1)};

  void SeatPlayers();
  // The court's score, with the kind of match the front end is playing.
  MatchResult ResultOf(MatchScore score) const;
};

}  // namespace hoopduel
