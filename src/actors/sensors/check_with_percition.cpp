/*
 * Raises a CPU flag while a "Percition" marker is inside, and mirrors that state in the marker's
 * CheckPoint if it has one. The flag goes to the character taken at Start.
 */
#include "actors/sensors/check_with_percition.hpp"

#include "actors/sensors/check_point.hpp"
#include "cpu/ai.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"

namespace hoopduel {
namespace {

void FlagMarker(engine::Collider2D& marker, bool inside) {
  if (auto* point = marker.gameObject().GetComponent<CheckPoint>()) point->Coll = inside;
}

}  // namespace

void CheckWithPercition::Start() { character = CurrentCpu(); }

void CheckWithPercition::Update() {
  const AI* cpu = CurrentCpu();
  // With Active_1 set, the box is on for CurrPos 1 and off for 2.
  if (Active_1 && cpu && box) box->SetEnabled(cpu->CurrPos < 2);
}

void CheckWithPercition::CheckKey(engine::Collider2D& other) {
  AI* cpu = CharacterCpu();
  if (!cpu || !IsTagged(other, "Percition") || Active) return;
  FlagMarker(other, true);
  cpu->SetKeyTrigger(key);
}

void CheckWithPercition::UnCheckKey(engine::Collider2D& other) {
  AI* cpu = CharacterCpu();
  // Active blocks entries only, so a marker already inside is still cleared on leaving.
  if (!cpu || !IsTagged(other, "Percition")) return;
  FlagMarker(other, false);
  cpu->SetRestoreTrigger(key);
}

}  // namespace hoopduel
