/*
 * Passes ball contacts on to the owning hoop's sensor: trigger entry and solid collision set this
 * zone's key, trigger exit clears it. Colliders on other layers are ignored, and without OwnerHoop
 * the callbacks do nothing.
 */
#include "actors/sensors/hoop_zone.hpp"

#include "actors/character_state.hpp"
#include "engine/physics/collider_2d.hpp"
#include "match/hoop_sensor.hpp"

namespace hoopduel {
namespace {
bool IsBall(const engine::Collider2D& collider) { return collider.Layer() == layers::kBall; }
}  // namespace

void HoopZone::OnTriggerEnter2D(engine::Collider2D& other) {
  if (OwnerHoop && IsBall(other)) OwnerHoop->SetKey(key);
}

void HoopZone::OnTriggerExit2D(engine::Collider2D& other) {
  if (OwnerHoop && IsBall(other)) OwnerHoop->ClearKey(key);
}

void HoopZone::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (OwnerHoop && collision.collider && IsBall(*collision.collider)) OwnerHoop->SetKey(key);
}

}  // namespace hoopduel
