/*
 * Gathers each frame's events into one list, which feeds the pointer and answers key queries until
 * the next BeginFrame.
 */
#include "app/app_input.hpp"

#include <algorithm>

namespace hoopduel::app {

using engine::InputEvent;

void AppInput::BeginFrame(engine::Scene&) {
  frame_.clear();
  // Injected events come before polled ones, and the swap leaves injected_ empty for the next
  // frame.
  frame_.swap(injected_);
  if (source_) source_->Poll(frame_);
  for (const InputEvent& event : frame_) {
    pointer_.Apply(event);
    if (event.type == InputEvent::Type::Quit) quit_ = true;
  }
}

bool AppInput::KeyPressed(engine::KeyCode key) const {
  return std::any_of(frame_.begin(), frame_.end(),
                     [key](const InputEvent& e) { return e.type == InputEvent::Type::KeyDown && e.key == key; });
}

}  // namespace hoopduel::app
