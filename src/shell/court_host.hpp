// The front end's side of the court's door: freezes the court while the game manager says so, opens the result
// overlay when a match ends, and hands a new CPU character's outfit to the data store for dressing.
#pragma once

#include "engine/core/component.hpp"
#include "match/match_host.hpp"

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
};

}  // namespace hoopduel
