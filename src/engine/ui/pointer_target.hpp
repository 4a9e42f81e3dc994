// PointerTarget: receives the pointer for its object and the graphics below it in the tree: down when the
// pointer goes down on it, up when that same pointer comes up (wherever it is then), click when it comes up
// still over it. Press-and-hold controls listen to down and up, and let a held finger slide between them;
// ordinary buttons listen to click.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"

namespace engine {

class PointerTarget : public Component {
 public:
  Event<> onPointerDown;
  Event<> onPointerUp;
  Event<> onClick;
  // A held pointer that slides onto this target presses it, and lets go of it when it slides off, as a thumb
  // rocks between two move buttons. Off (the default), a press stays with the target it went down on.
  bool pressedBySliding = false;

  // Called by the UI system; subclasses add their look and rules, then call these.
  virtual void OnPointerDown() { onPointerDown.Invoke(); }
  virtual void OnPointerUp() { onPointerUp.Invoke(); }
  virtual void OnPointerClick() { onClick.Invoke(); }
};

}  // namespace engine
