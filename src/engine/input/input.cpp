#include "engine/input/input.hpp"

namespace engine {

Input::Input(Scene& scene) : scene_(scene) { scene_.SetService<Input>(this); }

Input::~Input() {
  if (scene_.Service<Input>() == this) scene_.SetService<Input>(nullptr);
}

void Input::BeginFrame(Scene&) {
  pressed_.fill(false);
  released_.fill(false);
  pointerPressed_ = pointerReleased_ = false;
  frame_.clear();
  frame_.swap(injected_);
  for (InputEventSource* source : sources_) source->Poll(frame_);
  for (const InputEvent& event : frame_) Apply(event);
}

void Input::Apply(const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::KeyDown: Press(event.key); break;
    case Type::KeyUp: Release(event.key); break;
    case Type::PointerDown:
      pointer_ = event.position;
      pointerPressed_ |= !pointerHeld_;
      pointerHeld_ = true;
      break;
    case Type::PointerUp:
      pointer_ = event.position;
      pointerReleased_ |= pointerHeld_;
      pointerHeld_ = false;
      break;
    case Type::PointerMove: pointer_ = event.position; break;
    // Keys let go while the window is away never send their release: let go of them all now.
    case Type::FocusLost:
      focused_ = false;
      ReleaseEverything();
      break;
    case Type::FocusGained: focused_ = true; break;
    case Type::Quit: quit_ = true; break;
  }
}

// Auto-repeat sends more downs for a held key; only the first counts as a press.
void Input::Press(KeyCode key) {
  if (key == KeyCode::None || held_[Index(key)]) return;
  held_[Index(key)] = true;
  pressed_[Index(key)] = true;
}

void Input::Release(KeyCode key) {
  if (key == KeyCode::None || !held_[Index(key)]) return;
  held_[Index(key)] = false;
  released_[Index(key)] = true;
}

void Input::ReleaseEverything() {
  for (std::size_t k = 0; k < kKeys; ++k) Release(static_cast<KeyCode>(k));
  if (pointerHeld_) {
    pointerHeld_ = false;
    pointerReleased_ = true;
  }
}

}  // namespace engine
