// The equipper of the in-match skeletons: the catalogue's pieces by family, one selected piece per family, and
// the dressing of whichever character its equip system targets (the player's outfit, or the CPU's looks).
#pragma once

#include <array>
#include <vector>

#include "actors/appearance/wearable_pieces.hpp"
#include "actors/appearance/attachment_equipper.hpp"
#include "engine/core/component.hpp"

namespace hoopduel {

class CharacterDresser : public engine::Component {
 public:
  // Head, hand, hand item, leg, leg item; −1 where the empty item is selected.
  using Look = std::array<int, 5>;

  EquipAsset Hand, ItemHand, Head, Leg, ItemLeg;
  std::vector<EquipAsset> HeadAsset, HandAsset, ItemHandAsset, LegAsset, ItemLegAsset;
  AttachmentEquipper* equipSystem = nullptr;

  // Both build the family arrays from the data store's pieces.
  void Awake() override { BuildFamilies(); }
  void Start() override { BuildFamilies(); }

  // Selection only; nothing is shown until EquipCharacter. A head is chosen by position, the others by item
  // id within their family; an id the family lacks keeps the selection.
  void EquipHead(int id);
  void EquipHand(int id) { Select(HandAsset, id, Hand); }
  void EquipItemHand(int id) { Select(ItemHandAsset, id, ItemHand); }
  void EquipLeg(int id) { Select(LegAsset, id, Leg); }
  void EquipItemLeg(int id) { Select(ItemLegAsset, id, ItemLeg); }
  void EquipItemHandNull();
  void EquipItemLegNull();

  // Puts the five selections on the target: head, hand item, leg, leg item, hand.
  void EquipCharacter();
  void EquipCharacter(int id) {
    EquipHead(id);
    EquipCharacter();
  }
  // Dresses the target in the opponent's looks.
  void DressAsOpponent(const Look& look);

  Look Selected() const;

 private:
  void BuildFamilies();
  static void Select(const std::vector<EquipAsset>& family, int id, EquipAsset& selection);
  void Put(std::initializer_list<const EquipAsset*> order, const char* event);
};

}  // namespace hoopduel
