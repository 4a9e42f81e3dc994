/*
 * Reduces the contacts of an object's several colliders to one OnEnterZone and one OnLeaveZone,
 * and finds the CPU that derived sensors report to.
 */
#include "actors/sensors/contact_sensor.hpp"

#include "actors/character_state.hpp"
#include "cpu/ai.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "match/match_controller.hpp"

namespace hoopduel {

AI* ContactSensor::CurrentCpu() const {
  const MatchController* match = scene().Service<MatchController>();
  // Null both when no match controller is registered and when the character it holds is not an AI,
  // so callers need one test.
  return match ? dynamic_cast<AI*>(match->GetCPU()) : nullptr;
}

AI* ContactSensor::CharacterCpu() const { return dynamic_cast<AI*>(character); }

void ContactSensor::OnTriggerEnter2D(engine::Collider2D& other) {
  if (++overlaps_[&other.gameObject()] == 1) OnEnterZone(other);
}

void ContactSensor::OnTriggerExit2D(engine::Collider2D& other) {
  const auto inside = overlaps_.find(&other.gameObject());
  if (inside == overlaps_.end()) return;  // its coming in was never reported here
  if (--inside->second > 0) return;
  // Dropping the entry at 0 keeps only objects still inside in the map, and the next entry counts
  // from 1 again.
  overlaps_.erase(inside);
  OnLeaveZone(other);
}

bool ContactSensor::IsTagged(const engine::Collider2D& other, const char* tag) {
  return other.gameObject().CompareTag(tag);
}

bool ContactSensor::IsBall(const engine::Collider2D& other) { return other.Layer() == layers::kBall; }

}  // namespace hoopduel
