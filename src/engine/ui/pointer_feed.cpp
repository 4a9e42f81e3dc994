#include "engine/ui/pointer_feed.hpp"

#include <algorithm>

namespace engine {

PointerState& PointerFeed::State(int id) {
  auto it = std::find_if(states_.begin(), states_.end(), [id](const PointerState& s) { return s.id == id; });
  if (it != states_.end()) return *it;
  states_.push_back({.id = id});
  return states_.back();
}

void PointerFeed::Apply(const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::PointerMove: State(event.pointer).position = event.position; break;
    case Type::PointerWheel: {
      PointerState& state = State(event.pointer);
      state.position = event.position;
      state.wheel += event.value;
      break;
    }
    case Type::PointerDown: {
      PointerState& state = State(event.pointer);
      state.position = event.position;
      state.pressed = true;
      state.held = true;
      break;
    }
    case Type::PointerUp: {
      PointerState& state = State(event.pointer);
      state.position = event.position;
      if (state.held) state.released = true;
      state.held = false;
      break;
    }
    case Type::FocusLost:
      // A window that loses focus never sees the buttons come up: release them now so no hold is left hanging.
      for (PointerState& state : states_) {
        if (state.held) state.released = true;
        state.held = false;
      }
      break;
    default: break;
  }
}

std::vector<PointerState> PointerFeed::ReadPointers() {
  std::vector<PointerState> frame = states_;
  // A finger that has left the screen is gone; the mouse stays where it was.
  std::erase_if(states_, [](const PointerState& s) { return s.id != 0 && !s.held; });
  for (PointerState& state : states_) {
    state.pressed = state.released = false;
    state.wheel = 0;
  }
  return frame;
}

}  // namespace engine
