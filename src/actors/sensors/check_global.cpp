/*
 * Forwards contacts with colliders on the ball layer to the object in Check, and does nothing
 * while Check is null. No overlaps are counted, so each ball collider reports by itself.
 */
#include "actors/sensors/check_global.hpp"

#include "actors/character_state.hpp"
#include "engine/physics/collider_2d.hpp"
#include "match/check_in_ball.hpp"

namespace hoopduel {
namespace {
bool IsBall(const engine::Collider2D& collider) { return collider.Layer() == layers::kBall; }
}  // namespace

void CheckGlobal::OnTriggerEnter2D(engine::Collider2D& other) {
  if (Check && IsBall(other)) Check->SetKey(key);
}

void CheckGlobal::OnTriggerExit2D(engine::Collider2D& other) {
  if (Check && IsBall(other)) Check->RestoreKey(key);
}

// A solid contact sets the key with no matching restore here, unlike the trigger pair.
void CheckGlobal::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (Check && collision.collider && IsBall(*collision.collider)) Check->SetKey(key);
}

}  // namespace hoopduel
