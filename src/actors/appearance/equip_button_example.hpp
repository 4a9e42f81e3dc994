// The equipper of the in-match skeletons: selects a piece per family by item id and puts the selection on
// whichever character its equip system targets. Until the skeletons can wear pieces it records each outfit.
#pragma once

#include <array>
#include <vector>

#include "actors/appearance/equip_system_example.hpp"
#include "engine/core/component.hpp"

namespace hoopduel {

class EquipButtonExample : public engine::Component {
 public:
  // Head, hand, hand item, leg, leg item; −1 where the empty item is selected.
  using Look = std::array<int, 5>;
  struct Outfit {
    EquipsVisualsComponentExample* target = nullptr;
    Look look{};
  };

  EquipSystemExample* equipSystem = nullptr;
  std::vector<Outfit> Worn;  // every outfit put on, oldest first

  void EquipHead(int id) { selected_[0] = id; }
  void EquipHand(int id) { selected_[1] = id; }
  void EquipItemHand(int id) { selected_[2] = id; }
  void EquipLeg(int id) { selected_[3] = id; }
  void EquipItemLeg(int id) { selected_[4] = id; }
  void EquipHandNull() { selected_[1] = -1; }
  void EquipItemHandNull() { selected_[2] = -1; }
  void EquipLegNull() { selected_[3] = -1; }
  void EquipItemLegNull() { selected_[4] = -1; }

  // Puts the five selections on the target.
  void EquipCharacter();
  void EquipCharacter(int id) {
    EquipHead(id);
    EquipCharacter();
  }
  // Dresses the target in the opponent's looks from the versus screen.
  void CpuCharacter();

  const Look& Selected() const { return selected_; }

 private:
  Look selected_{0, 0, -1, 0, -1};
};

}  // namespace hoopduel
