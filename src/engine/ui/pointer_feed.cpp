#include "engine/ui/pointer_feed.hpp"

namespace engine {

void PointerFeed::Apply(const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::PointerMove: state_.position = event.position; break;
    case Type::PointerWheel:
      state_.position = event.position;
      state_.wheel += event.value;
      break;
    case Type::PointerDown:
      state_.position = event.position;
      state_.pressed = true;
      state_.held = true;
      break;
    case Type::PointerUp:
      state_.position = event.position;
      if (state_.held) state_.released = true;
      state_.held = false;
      break;
    case Type::FocusLost:
      // A window that loses focus never sees the button come up: release it now so no hold is left hanging.
      if (state_.held) state_.released = true;
      state_.held = false;
      break;
    default: break;
  }
}

PointerState PointerFeed::ReadPointer() {
  const PointerState frame = state_;
  state_.pressed = false;
  state_.released = false;
  state_.wheel = 0;
  return frame;
}

}  // namespace engine
