// The input system: each frame it takes the events of its sources and of the injected queue, in order, and
// keeps what the game asks — keys held, pressed or released this frame, the primary pointer and window focus.
#pragma once

#include <array>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/input/input_event.hpp"

namespace engine {

class Input : public EngineSystem {
 public:
  // Registers itself as the scene's Input service, and withdraws on destruction.
  explicit Input(Scene& scene);
  ~Input() override;
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Polled every frame, in the order added (the window, a replay script).
  void AddSource(InputEventSource& source) { sources_.push_back(&source); }
  // Taken in at the next frame, before the sources' events (tests, tools).
  void Inject(const InputEvent& event) { injected_.push_back(event); }

  // Forgets last frame's presses and releases, then applies this frame's events.
  void BeginFrame(Scene&) override;

  bool GetKey(KeyCode key) const { return held_[Index(key)]; }
  bool GetKeyDown(KeyCode key) const { return pressed_[Index(key)]; }
  bool GetKeyUp(KeyCode key) const { return released_[Index(key)]; }

  // Development shortcuts (reload, round reset, profile wipe...) answer only when switched on (--dev): on a
  // player's keyboard W sits between A and D and must not throw him out of a match.
  void SetDevShortcuts(bool on) { devShortcuts_ = on; }
  bool DevShortcuts() const { return devShortcuts_; }
  bool GetDevKeyDown(KeyCode key) const { return devShortcuts_ && GetKeyDown(key); }

  bool GetPointerDown() const { return pointerPressed_; }
  bool GetPointerUp() const { return pointerReleased_; }
  bool IsPointerHeld() const { return pointerHeld_; }
  // Canvas pixels (1280×720 reference, y down); where the pointer was last seen.
  Vector2 PointerPosition() const { return pointer_; }

  bool HasFocus() const { return focused_; }
  bool QuitRequested() const { return quit_; }
  // This frame's events in arrival order, for whoever routes pointers to widgets.
  const std::vector<InputEvent>& FrameEvents() const { return frame_; }

 private:
  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
  static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
  void Apply(const InputEvent& event);
  void Press(KeyCode key);
  void Release(KeyCode key);
  void ReleaseEverything();

  Scene& scene_;
  std::vector<InputEventSource*> sources_;
  std::vector<InputEvent> injected_;
  std::vector<InputEvent> frame_;
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> pressed_{};
  std::array<bool, kKeys> released_{};
  bool pointerHeld_ = false;
  bool pointerPressed_ = false;
  bool pointerReleased_ = false;
  Vector2 pointer_{};
  bool focused_ = true;
  bool quit_ = false;
  bool devShortcuts_ = false;
};

}  // namespace engine
