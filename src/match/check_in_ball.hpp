// The sensor of one hoop: the zone keys the ball sets and clears around the ring, which side the hoop belongs
// to, and the net that turns towards its target point.
#pragma once

#include <map>
#include <string>

#include "engine/core/component.hpp"
#include "match/type_score.hpp"

namespace hoopduel {

class HoopEffect;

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
  HoopEffect* Eff_SlampDunk = nullptr;
  HoopEffect* Eff_Clean = nullptr;

  void Awake() override { Init(); }
  // Turns the net towards its target point.
  void Update() override;
  void Init();
  // Re-arms the sensor for a new round.
  void RestorCheckBoard();
  // The ball entered the zone `key`: a pass from above through both ring zones is a basket.
  void SetKey(const std::string& key);
  // The ball left the zone `key`: leaving "Global" or "Reset" re-arms the pass.
  void RestoreKey(const std::string& key);
  void PlayClean();
  void PlayEff();

 private:
  // What one basket gives: the effect, the badge, the sound and the points.
  struct Basket {
    bool cleanEffect = false;
    TypeScore badge = TypeScore::Point_2;
    const char* sound = "2Point";
    int points = 2;
  };
  static Basket Judge(bool scorerHeldLast, TypeScore type, bool specialMove, bool clean, TypeScore cleanThreeBadge);
  void Score();
  int& Key(const char* key) { return Global[key]; }
};

}  // namespace hoopduel
