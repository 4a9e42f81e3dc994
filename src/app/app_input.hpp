// AppInput: the program's own event pump until the engine's input system arrives: each frame it polls the
// event source, feeds pointer events to the UI, keeps the frame's events for whoever wants keys, and notes quit.
#pragma once

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/pointer_feed.hpp"

namespace hoopduel::app {

class AppInput final : public engine::EngineSystem {
 public:
  // Where real events come from (the window); none in headless runs.
  void SetSource(engine::InputEventSource* source) { source_ = source; }

  void BeginFrame(engine::Scene&) override;
  // Events to hand in with the next frame's polled ones (replays, tests).
  void Inject(const engine::InputEvent& event) { injected_.push_back(event); }

  engine::PointerSource& pointer() { return pointer_; }
  const std::vector<engine::InputEvent>& FrameEvents() const { return frame_; }
  bool KeyPressed(engine::KeyCode key) const;
  bool QuitRequested() const { return quit_; }

 private:
  engine::InputEventSource* source_ = nullptr;
  engine::PointerFeed pointer_;
  std::vector<engine::InputEvent> injected_;
  std::vector<engine::InputEvent> frame_;
  bool quit_ = false;
};

}  // namespace hoopduel::app
