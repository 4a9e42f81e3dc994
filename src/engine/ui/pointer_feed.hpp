// PointerFeed: builds the per-frame PointerStates (the mouse and every finger) out of pointer InputEvents, for
// tests, replays and any program that pumps input events itself.
#pragma once

#include "engine/input/input_event.hpp"
#include "engine/ui/pointer_state.hpp"

namespace engine {

class PointerFeed final : public PointerSource {
 public:
  // Pointer events move, press, release and turn the wheel of their pointer; focus loss lets go of every held
  // pointer; other events are ignored.
  void Apply(const InputEvent& event);
  std::vector<PointerState> ReadPointers() override;

 private:
  PointerState& State(int id);
  std::vector<PointerState> states_;
};

}  // namespace engine
