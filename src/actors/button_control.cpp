/*
 * Passes presses and releases to the listeners registered on a button, ahead of the base class's
 * own handling. Separately, body zones set or clear their key on the player's contacts when
 * something on the ball layer touches or leaves.
 */
#include "actors/button_control.hpp"

#include "actors/character_state.hpp"
#include "actors/player.hpp"
#include "engine/physics/collider_2d.hpp"

namespace hoopduel {

void ButtonControl::OnPointerDown() {
  eventDownButton.Invoke();
  engine::PointerTarget::OnPointerDown();
}

void ButtonControl::OnPointerUp() {
  if (!eventUpButton.Empty()) eventUpButton.Invoke();
  engine::PointerTarget::OnPointerUp();
}

void BodyContactZone::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.Layer() != layers::kBall) return;
  // The cast yields null for a missing character or one that is not a Player, and the contact is
  // dropped.
  if (auto* player = dynamic_cast<Player*>(character)) player->SetContact(key);
}

void BodyContactZone::OnCollisionExit2D(const engine::Collision2D& collision) {
  if (!collision.collider || collision.collider->Layer() != layers::kBall) return;
  if (auto* player = dynamic_cast<Player*>(character)) player->ClearContact(key);
}

}  // namespace hoopduel
