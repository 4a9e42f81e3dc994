// A virtual controller through SDL's own game controller layer: plugged in, pressed, tilted, pulled out.
#include "engine/sdl/sdl_gamepads.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

namespace engine {
namespace {

using Type = InputEvent::Type;

// Plugs in a virtual controller when constructed. The joystick pointer stays null if attaching or
// opening fails, so a test must check it before pressing anything.
struct VirtualPad {
  int index = -1;
  SDL_Joystick* joystick = nullptr;
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With the full controller axis and button counts, SDL_CONTROLLER_ constants serve directly as
    // the indices set on the joystick below.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) joystick = SDL_JoystickOpen(index);
  }
  void Unplug() {
    // The handle is closed before its device is detached, and nulled so that it cannot be closed
    // twice.
    if (joystick) SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(index);
  }
};

// Polls until `type` arrives (SDL delivers hot-plugging a poll or two late); what came meanwhile is kept.
bool PollFor(SdlGamepads& pads, Type type, std::vector<InputEvent>& got) {
  // Gives up after 20 polls with 5 ms pauses, about 100 ms. An event of this type already in `got`
  // counts as arrived, so callers clear the list before waiting for a type again.
  for (int i = 0; i < 20; ++i) {
    pads.Poll(got);
    for (const InputEvent& e : got)
      if (e.type == type) return true;
    SDL_Delay(5);
  }
  return false;
}

TEST(SdlGamepadsTest, AVirtualControllerIsPluggedPressedTiltedAndPulledOut) {
  auto pads = SdlGamepads::Open();
  ASSERT_NE(pads, nullptr);
  // Attached after the pads are opened, so its arrival has to come through polling.
  VirtualPad pad;
  ASSERT_NE(pad.joystick, nullptr) << SDL_GetError();
  std::vector<InputEvent> got;
  ASSERT_TRUE(PollFor(*pads, Type::PadConnected, got));
  EXPECT_EQ(pads->Connected(), 1);

  struct Case {
    int sdlButton;
    PadButton expected;
  };
  for (const Case c : {Case{SDL_CONTROLLER_BUTTON_A, PadButton::South}, Case{SDL_CONTROLLER_BUTTON_X, PadButton::West},
                       Case{SDL_CONTROLLER_BUTTON_START, PadButton::Start},
                       Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft}}) {
    got.clear();
    SDL_JoystickSetVirtualButton(pad.joystick, c.sdlButton, 1);
    ASSERT_TRUE(PollFor(*pads, Type::PadButtonDown, got)) << c.sdlButton;
    EXPECT_EQ(got.back().button, c.expected);
    SDL_JoystickSetVirtualButton(pad.joystick, c.sdlButton, 0);
    ASSERT_TRUE(PollFor(*pads, Type::PadButtonUp, got));
  }

  got.clear();
  // About four fifths of the way left: -26214 / 32767 is roughly -0.8, and the tolerance absorbs
  // the choice of divisor.
  SDL_JoystickSetVirtualAxis(pad.joystick, SDL_CONTROLLER_AXIS_LEFTX, -26214);
  ASSERT_TRUE(PollFor(*pads, Type::PadAxisMotion, got));
  EXPECT_EQ(got.back().axis, PadAxis::LeftX);
  EXPECT_NEAR(got.back().value, -0.8f, 0.01f);

  got.clear();
  pad.Unplug();
  ASSERT_TRUE(PollFor(*pads, Type::PadDisconnected, got));
  EXPECT_EQ(pads->Connected(), 0);
}

}  // namespace
}  // namespace engine
