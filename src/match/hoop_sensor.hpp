// The sensor of one hoop: the zone keys the ball sets and clears around the ring, which side the hoop belongs
// to, and the net that turns towards its target point.
#pragma once

#include <map>
#include <string>

#include "engine/core/component.hpp"
#include "match/basket_kind.hpp"

namespace hoopduel {

class HoopEffect;

class HoopSensor : public engine::Component {
 public:
  static constexpr const char* Key_Ring_Top = "Basket_1";
  static constexpr const char* Key_Ring_Bottom = "Basket_2";
  static constexpr const char* Key_Hoop_Area = "Global";
  static constexpr const char* Key_Rim_Touch = "Coll_2";
  static constexpr const char* Key_Reset = "Reset";

  int DefendedBy = 0;  // 0 the hoop the player defends, 1 the hoop the CPU defends
  std::map<std::string, int> ZoneKeys;
  bool passCanCount = false;
  bool scored = false;
  engine::GameObject* Net = nullptr;
  engine::GameObject* NetTarget = nullptr;
  HoopEffect* DunkBurst = nullptr;
  HoopEffect* CleanFlash = nullptr;

  void Awake() override { Init(); }
  // Turns the net towards its target point.
  void Update() override;
  void Init();
  // Re-arms the sensor for a new round.
  void Rearm();
  // The ball entered the zone `key`: a pass from above through both ring zones is a basket.
  void SetKey(const std::string& key);
  // The ball left the zone `key`: leaving "Global" or "Reset" re-arms the pass.
  void ClearKey(const std::string& key);
  void PlayClean();
  void PlaySlamDunkEffect();

 private:
  // What one basket gives: the effect, the badge, the sound and the points.
  struct Basket {
    bool cleanEffect = false;
    BasketKind badge = BasketKind::Point_2;
    const char* sound = "2Point";
    int points = 2;
  };
  static Basket Judge(bool scorerHeldLast, BasketKind type, bool specialMove, bool clean, BasketKind cleanThreeBadge);
  void Score();
  int& Key(const char* key) { return ZoneKeys[key]; }
};

}  // namespace hoopduel
