// The tournament as the match-flow screens reach it today: whether the match just played was the final, and
// the bracket calls (reset, the player's result, reloading the boards), kept and traced in order.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"

namespace hoopduel {

class TourmentCtrl : public engine::Component {
 public:
  static TourmentCtrl* Ins;

  bool finalMatch = false;         // the next tournament match is the final
  std::vector<std::string> Calls;  // "ResetTour", "SetMatchPlayer", "LoadTour", oldest first

  void Awake() override;
  void OnDestroy() override;

  bool isFinalMatchTour() const { return finalMatch; }
  void ResetTour() { Record("ResetTour"); }
  void SetMatchPlayer() { Record("SetMatchPlayer"); }
  void LoadTour() { Record("LoadTour"); }

 private:
  void Record(const char* call);
};

}  // namespace hoopduel
