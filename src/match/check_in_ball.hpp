// The sensor of one hoop: the zone keys the ball sets and clears around the ring, which side the hoop belongs
// to, and the net that turns towards its target point.
#pragma once

#include <map>
#include <string>

#include "engine/core/component.hpp"

namespace hoopduel {

class CheckInBall : public engine::Component {
 public:
  static constexpr const char* Key_Baset_1 = "Basket_1";
  static constexpr const char* Key_Baset_2 = "Basket_2";
  static constexpr const char* Key_Global = "Global";
  static constexpr const char* Key_Coll_2 = "Coll_2";
  static constexpr const char* Key_Reset = "Reset";

  int BoardOf = 0;  // BoardGame: 0 the hoop the player defends, 1 the hoop the CPU defends
  std::map<std::string, int> Global;
  bool isCanGlobal = false;
  bool isGlobal = false;
  engine::GameObject* Hool = nullptr;
  engine::GameObject* TargetHool = nullptr;

  void Awake() override { Init(); }
  void Init();
  // Re-arms the sensor for a new round.
  void RestorCheckBoard();
};

}  // namespace hoopduel
