// The on-screen press-and-hold buttons that steer the player (down when a finger lands or slides on them, up when
// it lifts or slides off, so a walk lasts exactly as long as the hold), and `BodyContactZone`, a body zone that notes ball contact on
// the player's contact map.
#pragma once

#include <string>

#include "engine/core/event.hpp"
#include "engine/ui/pointer_target.hpp"

namespace hoopduel {

class Character;

class ButtonControl : public engine::PointerTarget {
 public:
  ButtonControl() { pressedBySliding = true; }

  template <class T>
  void AddDown(T* target, void (T::*method)()) { eventDownButton.Add(target, method); }
  template <class T>
  void AddUp(T* target, void (T::*method)()) { eventUpButton.Add(target, method); }

  void OnPointerDown() override;
  void OnPointerUp() override;

 private:
  engine::Event<> eventDownButton;
  engine::Event<> eventUpButton;
};

class BodyContactZone : public engine::Component {
 public:
  Character* character = nullptr;
  std::string key;  // "Key_1" to "Key_4"

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
};

}  // namespace hoopduel
