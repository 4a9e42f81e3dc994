/*
 * Records the current selection together with the equip system's target, as a new outfit in Worn,
 * and traces it. The CPU path first overwrites the selection with the versus screen's looks, which
 * stay selected afterwards.
 */
#include "actors/appearance/equip_button_example.hpp"

#include "engine/core/trace.hpp"
#include "shell/vs_screen.hpp"

namespace hoopduel {

namespace {
EquipsVisualsComponentExample* TargetOf(const EquipSystemExample* system) { return system ? system->target : nullptr; }
}  // namespace

void EquipButtonExample::EquipCharacter() {
  Worn.push_back({TargetOf(equipSystem), selected_});
  engine::TraceEvent(scene(), "dress", {{"look", selected_}});
}

void EquipButtonExample::CpuCharacter() {
  // SkinUse is indexed in Look's order: head, hand, hand item, leg, leg item.
  const auto& skin = VsScreen::SkinUse;
  EquipHead(skin[0]);
  EquipHand(skin[1]);
  EquipLeg(skin[3]);
  if (skin[2] == -1) EquipItemHandNull();
  else EquipItemHand(skin[2]);
  if (skin[4] == -1) EquipItemLegNull();
  else EquipItemLeg(skin[4]);
  Worn.push_back({TargetOf(equipSystem), selected_});
  engine::TraceEvent(scene(), "dress_cpu", {{"look", selected_}});
}

}  // namespace hoopduel
