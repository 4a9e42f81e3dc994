// The input system: each frame it takes the events of its sources and of the injected queue, in order, and
// keeps what the game asks — keys and gamepad buttons held, pressed or released this frame, the gamepad's
// axes, the primary pointer, window focus, and whether a gamepad went away.
#pragma once

#include <array>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/input/input_event.hpp"

namespace engine {

class Input : public EngineSystem {
 public:
  // The left stick counts as pushed (its StickLeft... buttons) past this, and as back under the release point.
  static constexpr float kStickPress = 0.5f;
  static constexpr float kStickRelease = 0.35f;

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

  bool GetKey(KeyCode key) const { return keys_.held[Index(key)]; }
  bool GetKeyDown(KeyCode key) const { return keys_.pressed[Index(key)]; }
  bool GetKeyUp(KeyCode key) const { return keys_.released[Index(key)]; }
  // Held when the frame began, before this frame's events.
  bool WasKeyHeld(KeyCode key) const { return keys_.before[Index(key)]; }

  // Gamepads apart (at most kPads): each one's own buttons, for a game where each pad steers a player of its own.
  static constexpr int kPads = 4;
  bool GetPadButton(int pad, PadButton b) const { return Pad(pad).held[Index(b)]; }
  bool GetPadButtonDown(int pad, PadButton b) const { return Pad(pad).pressed[Index(b)]; }
  bool GetPadButtonUp(int pad, PadButton b) const { return Pad(pad).released[Index(b)]; }
  bool WasPadButtonHeld(int pad, PadButton b) const { return Pad(pad).before[Index(b)]; }
  bool PadConnectedAt(int pad) const {
    return pad >= 0 && pad < kPads && pads_[static_cast<std::size_t>(pad)].connected;
  }

  // Every connected gamepad drives the same buttons: a second pad is a second pair of hands on one player.
  bool GetButton(PadButton b) const { return buttons_.held[Index(b)]; }
  bool GetButtonDown(PadButton b) const { return buttons_.pressed[Index(b)]; }
  bool GetButtonUp(PadButton b) const { return buttons_.released[Index(b)]; }
  bool WasButtonHeld(PadButton b) const { return buttons_.before[Index(b)]; }
  float GetAxis(PadAxis axis) const { return axes_[Index(axis)]; }
  int PadsConnected() const { return padsConnected_; }
  // A gamepad was unplugged during this frame.
  bool PadLost() const { return padLost_; }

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
  // The window lost its focus during this frame.
  bool FocusLostNow() const { return focusLost_; }
  bool QuitRequested() const { return quit_; }
  // This frame's events in arrival order, for whoever routes pointers to widgets.
  const std::vector<InputEvent>& FrameEvents() const { return frame_; }

 private:
  // Held, pressed and released flags of one kind of button, with what was held when the frame began.
  template <std::size_t N>
  struct Edges {
    std::array<bool, N> held{}, pressed{}, released{}, before{};
    void NewFrame();
    void Press(std::size_t i);
    void Release(std::size_t i);
    void ReleaseAll();
  };
  template <class Enum>
  static constexpr std::size_t Index(Enum value) { return static_cast<std::size_t>(value); }
  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
  static constexpr std::size_t kButtons = static_cast<std::size_t>(PadButton::Count);
  static constexpr std::size_t kAxes = static_cast<std::size_t>(PadAxis::Count);
  void Apply(const InputEvent& event);
  void MoveAxis(PadAxis axis, float value);
  static void FollowStick(Edges<kButtons>& buttons, float value, PadButton negative, PadButton positive);
  void ForgetPad();
  // One gamepad's own state; its left stick moves its stick buttons as the shared one does.
  struct PadState {
    Edges<kButtons> buttons;
    std::array<float, kAxes> axes{};
    bool connected = false;
  };
  const Edges<kButtons>& Pad(int pad) const;
  void ApplyToPad(const InputEvent& event);
  static void MoveStick(Edges<kButtons>& buttons, std::array<float, kAxes>& axes, PadAxis axis, float value);

  Scene& scene_;
  std::vector<InputEventSource*> sources_;
  std::vector<InputEvent> injected_;
  std::vector<InputEvent> frame_;
  Edges<kKeys> keys_;
  Edges<kButtons> buttons_;
  std::array<float, kAxes> axes_{};
  std::array<PadState, kPads> pads_{};
  int padsConnected_ = 0;
  bool padLost_ = false;
  bool pointerHeld_ = false;
  bool pointerPressed_ = false;
  bool pointerReleased_ = false;
  Vector2 pointer_{};
  bool focused_ = true;
  bool focusLost_ = false;
  bool quit_ = false;
  bool devShortcuts_ = false;
};

}  // namespace engine
