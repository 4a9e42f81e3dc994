/*
 * Turns input events into state that can be read for one frame at a time. BeginFrame clears the
 * one-frame flags, takes the injected events, polls the sources and applies the result in order.
 * Pad events update both the state of their own pad and a shared state that merges all pads. Keys
 * and buttons use the same edge tracking, so a press and release within one frame both stay
 * visible.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

template <std::size_t N>
void Input::Edges<N>::NewFrame() {
  before = held;
  pressed.fill(false);
  released.fill(false);
}

// Auto-repeat sends more downs for a held key; only the first counts as a press. Index 0 is "none".
template <std::size_t N>
void Input::Edges<N>::Press(std::size_t i) {
  if (i == 0 || held[i]) return;
  held[i] = true;
  pressed[i] = true;
}

template <std::size_t N>
void Input::Edges<N>::Release(std::size_t i) {
  // A release with no recorded press is ignored, such as a late key-up after FocusLost has already
  // let the key go, so no second release is reported.
  if (i == 0 || !held[i]) return;
  held[i] = false;
  released[i] = true;
}

template <std::size_t N>
void Input::Edges<N>::ReleaseAll() {
  for (std::size_t i = 1; i < N; ++i) Release(i);
}

Input::Input(Scene& scene) : scene_(scene) { scene_.SetService<Input>(this); }

Input::~Input() {
  if (scene_.Service<Input>() == this) scene_.SetService<Input>(nullptr);
}

void Input::BeginFrame(Scene&) {
  keys_.NewFrame();
  buttons_.NewFrame();
  for (PadState& pad : pads_) pad.buttons.NewFrame();
  pointerPressed_ = pointerReleased_ = false;
  focusLost_ = padLost_ = false;
  // Emptied before the swap so that injected_ gets back an empty list; events added to it after
  // this point wait for the next frame.
  frame_.clear();
  frame_.swap(injected_);
  for (InputEventSource* source : sources_) source->Poll(frame_);
  for (const InputEvent& event : frame_) Apply(event);
}

void Input::Apply(const InputEvent& event) {
  using Type = InputEvent::Type;
  ApplyToPad(event);
  switch (event.type) {
    case Type::KeyDown: keys_.Press(Index(event.key)); break;
    case Type::KeyUp: keys_.Release(Index(event.key)); break;
    case Type::PointerDown:
      pointer_ = event.position;
      // Accumulates over the frame: down, up, down leaves both the pressed and released flags set,
      // with the pointer held.
      pointerPressed_ |= !pointerHeld_;
      pointerHeld_ = true;
      break;
    case Type::PointerUp:
      pointer_ = event.position;
      pointerReleased_ |= pointerHeld_;
      pointerHeld_ = false;
      break;
    case Type::PointerMove:
    case Type::PointerWheel: pointer_ = event.position; break;
    // Keys let go while the window is away never send their release: let go of them all now.
    case Type::FocusLost:
      focused_ = false;
      focusLost_ = true;
      keys_.ReleaseAll();
      ForgetPad();
      if (pointerHeld_) {
        pointerHeld_ = false;
        pointerReleased_ = true;
      }
      break;
    case Type::FocusGained: focused_ = true; break;
    case Type::Quit: quit_ = true; break;
    case Type::PadButtonDown: buttons_.Press(Index(event.button)); break;
    case Type::PadButtonUp: buttons_.Release(Index(event.button)); break;
    case Type::PadAxisMotion: MoveAxis(event.axis, event.value); break;
    case Type::PadConnected: ++padsConnected_; break;
    // A pad pulled out mid-press sends no releases either.
    case Type::PadDisconnected:
      padsConnected_ = std::max(0, padsConnected_ - 1);
      padLost_ = true;
      // The shared buttons do not record which pad pressed them, so losing one pad releases them
      // all; the separate states of the other pads are kept.
      ForgetPad();
      break;
  }
}

void Input::MoveAxis(PadAxis axis, float value) { MoveStick(buttons_, axes_, axis, value); }

void Input::MoveStick(Edges<kButtons>& buttons, std::array<float, kAxes>& axes, PadAxis axis, float value) {
  if (axis == PadAxis::Count) return;
  axes[Index(axis)] = std::clamp(value, -1.0f, 1.0f);
  if (axis == PadAxis::LeftX) FollowStick(buttons, axes[Index(axis)], PadButton::StickLeft, PadButton::StickRight);
  if (axis == PadAxis::LeftY) FollowStick(buttons, axes[Index(axis)], PadButton::StickUp, PadButton::StickDown);
}

// Between the release and the press point the stick keeps what it was, so a shaky thumb does not flicker.
void Input::FollowStick(Edges<kButtons>& buttons, float value, PadButton negative, PadButton positive) {
  for (const auto& [button, sign] : {std::pair{negative, -1.0f}, std::pair{positive, 1.0f}}) {
    // A value of -0.8 reads as 0.8 for the negative button and -0.8 for the positive one, so the
    // same two thresholds serve both directions.
    const float along = value * sign;
    if (along >= kStickPress) buttons.Press(Index(button));
    else if (along < kStickRelease) buttons.Release(Index(button));
  }
}

const Input::Edges<Input::kButtons>& Input::Pad(int pad) const {
  // A pad number out of range gets this empty state, so the returned reference stays valid and
  // shows nothing held.
  static const Edges<kButtons> none{};
  return pad >= 0 && pad < kPads ? pads_[static_cast<std::size_t>(pad)].buttons : none;
}

// The same events, on the pad they came from; losing the focus lets go of every pad.
void Input::ApplyToPad(const InputEvent& event) {
  using Type = InputEvent::Type;
  // Handled before the pad number is checked, because it concerns every pad whatever number the
  // event carries. The connected flags stay as they were.
  if (event.type == Type::FocusLost) {
    for (PadState& pad : pads_) {
      pad.buttons.ReleaseAll();
      pad.axes.fill(0);
    }
    return;
  }
  // Events without a valid pad number are skipped only here; Apply still feeds them to the shared
  // state.
  if (event.pad < 0 || event.pad >= kPads) return;
  PadState& pad = pads_[static_cast<std::size_t>(event.pad)];
  switch (event.type) {
    case Type::PadButtonDown: pad.buttons.Press(Index(event.button)); break;
    case Type::PadButtonUp: pad.buttons.Release(Index(event.button)); break;
    case Type::PadAxisMotion: MoveStick(pad.buttons, pad.axes, event.axis, event.value); break;
    case Type::PadConnected: pad.connected = true; break;
    case Type::PadDisconnected:
      pad.connected = false;
      pad.buttons.ReleaseAll();
      pad.axes.fill(0);
      break;
    default: break;
  }
}

void Input::ForgetPad() {
  buttons_.ReleaseAll();
  axes_.fill(0);
}

}  // namespace engine
