// The missions as the match-flow screens reach them today: each counted play event is kept (and traced) in
// the order it happened; the mission records and their rewards build on this.
#pragma once

#include <vector>

#include "engine/core/component.hpp"

namespace hoopduel {

class MissonCtrl : public engine::Component {
 public:
  static MissonCtrl* Ins;

  std::vector<int> Counted;  // mission ids, one per event, oldest first

  void Awake() override;
  void OnDestroy() override;
  // One event of the mission with this id.
  void UpdateMission(int id);
};

}  // namespace hoopduel
