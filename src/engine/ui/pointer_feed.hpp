// PointerFeed: builds the per-frame PointerState out of pointer InputEvents, for tests, replays and any program
// that pumps input events itself.
#pragma once

#include "engine/input/input_event.hpp"
#include "engine/ui/pointer_state.hpp"

namespace engine {

class PointerFeed final : public PointerSource {
 public:
  // Pointer events move, press, release and turn the wheel; focus loss lets go of a held pointer; other events
  // are ignored.
  void Apply(const InputEvent& event);
  PointerState ReadPointer() override;

 private:
  PointerState state_;
};

}  // namespace engine
