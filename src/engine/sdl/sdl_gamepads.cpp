/*
 * Follows controllers as they come and go and turns their SDL events into InputEvents. Events
 * reach Translate either from Poll, which drains SDL's queue, or directly from a caller holding an
 * event. Device events go to Plug and Unplug, which keep open_ and numbers_ in step under the same
 * instance ids; button and axis events only look up the pad's number there. Opening happens solely
 * in response to a device-added event, so events must be pumped before a pad counts as connected.
 */
#include "engine/sdl/sdl_gamepads.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.hpp"

namespace engine {
namespace {

using Type = InputEvent::Type;

PadButton ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::North;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    // Buttons the engine has no name for become None, which Translate drops.
    default: return PadButton::None;
  }
}

PadAxis AxisFromSdl(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
    // Count doubles as "no such axis"; Translate checks for it before passing the event on.
    default: return PadAxis::Count;
  }
}

}  // namespace

std::unique_ptr<SdlGamepads> SdlGamepads::Open() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log::Warn("gamepads: cannot start SDL's game controllers ({}); keyboard and mouse only", SDL_GetError());
    return nullptr;
  }
  // Pads already plugged in announce themselves with a device-added event at the first poll.
  return std::unique_ptr<SdlGamepads>(new SdlGamepads());
}

SdlGamepads::~SdlGamepads() {
  // The controllers are closed while their subsystem is still running; the quit then balances the
  // init in Open.
  for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::Poll(std::vector<InputEvent>& out) {
  // Translate's result is ignored here, so events that are not a controller's are taken off the
  // queue and lost.
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event, out);
}

bool SdlGamepads::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
  switch (event.type) {
    // SDL gives a device index in `which` when a pad is added, but an instance id when it is
    // removed and in button and axis events.
    case SDL_CONTROLLERDEVICEADDED: Plug(event.cdevice.which, out); return true;
    case SDL_CONTROLLERDEVICEREMOVED: Unplug(event.cdevice.which, out); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      InputEvent e{event.type == SDL_CONTROLLERBUTTONDOWN ? Type::PadButtonDown : Type::PadButtonUp};
      e.button = ButtonFromSdl(event.cbutton.button);
      // An id without a number, such as that of a pad that was never opened, reports as pad 0.
      e.pad = numbers_.contains(event.cbutton.which) ? numbers_.at(event.cbutton.which) : 0;
      if (e.button != PadButton::None) out.push_back(e);
      // A button that was dropped still counts as handled, since it was a controller event.
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      InputEvent e{Type::PadAxisMotion};
      e.axis = AxisFromSdl(event.caxis.axis);
      e.pad = numbers_.contains(event.caxis.which) ? numbers_.at(event.caxis.which) : 0;
      // SDL's range is lopsided: 32767 gives exactly 1, while -32768 gives slightly less than -1
      // and is clamped.
      e.value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
      if (e.axis != PadAxis::Count) out.push_back(e);
      return true;
    }
    default: return false;
  }
}

void SdlGamepads::Plug(int deviceIndex, std::vector<InputEvent>& out) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    log::Warn("gamepads: cannot open controller {}: {}", deviceIndex, SDL_GetError());
    return;
  }
  // The device index shifts as pads come and go; the instance id stays with this connection, so
  // both maps use it as their key.
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL may announce a pad twice (present at start and added); the second opening only adds a reference.
  if (!open_.emplace(id, controller).second) {
    // Closing gives back the extra reference; the pad keeps its number and no second PadConnected
    // is sent.
    SDL_GameControllerClose(controller);
    return;
  }
  // The number is chosen before the pad enters numbers_. Players read it from 1 in the log, while
  // events count from 0.
  const int number = FreeNumber();
  numbers_[id] = number;
  log::Info("gamepads: {} connected as pad {}",
            SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "?", number + 1);
  InputEvent plugged{Type::PadConnected};
  plugged.pad = number;
  out.push_back(plugged);
}

int SdlGamepads::FreeNumber() const {
  int number = 0;
  // With 0 and 2 taken, 0 is refused and 1 is returned; with no pads the answer is 0.
  while (std::any_of(numbers_.begin(), numbers_.end(), [number](const auto& entry) { return entry.second == number; }))
    ++number;
  return number;
}

void SdlGamepads::Unplug(int instanceId, std::vector<InputEvent>& out) {
  const auto it = open_.find(instanceId);
  // A pad that could not be opened has no entry, so its removal sends no event.
  if (it == open_.end()) return;
  SDL_GameControllerClose(it->second);
  open_.erase(it);
  InputEvent unplugged{Type::PadDisconnected};
  // The number is read before its entry is erased, which frees it for the next pad.
  unplugged.pad = numbers_[instanceId];
  numbers_.erase(instanceId);
  log::Info("gamepads: pad {} was unplugged", unplugged.pad + 1);
  out.push_back(unplugged);
}

}  // namespace engine
