/*
 * Keeps two flags, interactable and pressed, and works out the tint from both after each change;
 * not being interactable wins over being pressed. Presses and releases reach PointerTarget either
 * way, and only the click is held back.
 */
#include "engine/ui/button.hpp"

namespace engine {
namespace {
constexpr Color kNormal = Color::White();
constexpr Color kPressed{0.72f, 0.72f, 0.72f, 1};
constexpr Color kDisabled{0.6f, 0.6f, 0.6f, 0.6f};
}  // namespace

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  ShowState();
}

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  ShowState();
}

// Dropping the press here keeps a button disabled in mid-press from coming back dark.
void Button::OnDisable() {
  pressed_ = false;
  ShowState();
}

void Button::OnPointerDown() {
  pressed_ = true;
  ShowState();
  PointerTarget::OnPointerDown();
}

void Button::OnPointerUp() {
  pressed_ = false;
  ShowState();
  PointerTarget::OnPointerUp();
}

void Button::OnPointerClick() {
  if (interactable_ && IsActiveAndEnabled()) PointerTarget::OnPointerClick();
}

void Button::ShowState() {
  if (Graphic* g = targetGraphic.Get()) g->tint = !interactable_ ? kDisabled : pressed_ ? kPressed : kNormal;
}

}  // namespace engine
