// InputPointer: the UI's pointers read from the engine's Input system, one frame at a time, out of the frame's
// events in arrival order (so a quick tap inside one frame still clicks, and focus loss lets go).
#pragma once

#include "engine/input/input.hpp"
#include "engine/ui/pointer_feed.hpp"

namespace engine {

class InputPointer final : public PointerSource {
 public:
  explicit InputPointer(const Input& input) : input_(input) {}
  // Must run after the Input system's BeginFrame in the same frame (add Input to the engine first).
  std::vector<PointerState> ReadPointers() override {
    for (const InputEvent& event : input_.FrameEvents()) feed_.Apply(event);
    return feed_.ReadPointers();
  }

 private:
  const Input& input_;
  PointerFeed feed_;
};

}  // namespace engine
