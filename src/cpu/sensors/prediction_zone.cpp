#include "cpu/sensors/prediction_zone.hpp"

#include "actors/sensors/marker_flag.hpp"
#include "cpu/ai.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"

namespace hoopduel {
namespace {

void FlagMarker(engine::Collider2D& marker, bool inside) {
  if (auto* point = marker.gameObject().GetComponent<MarkerFlag>()) point->inCpuZone = inside;
}

}  // namespace

void PredictionZone::Start() { character = CurrentCpu(); }

void PredictionZone::Update() {
  const AI* cpu = CurrentCpu();
  if (Active_1 && cpu && box) box->SetEnabled(cpu->CourtSlot < 2);
}

void PredictionZone::OnEnterZone(engine::Collider2D& other) {
  AI* cpu = CharacterCpu();
  if (!cpu || !IsTagged(other, "Percition") || Active) return;
  FlagMarker(other, true);
  cpu->RaiseSensorFlag(key);
}

void PredictionZone::OnLeaveZone(engine::Collider2D& other) {
  AI* cpu = CharacterCpu();
  if (!cpu || !IsTagged(other, "Percition")) return;
  FlagMarker(other, false);
  cpu->ClearSensorFlag(key);
}

}  // namespace hoopduel
