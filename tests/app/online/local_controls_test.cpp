// The local player's side of an online match: his keys as he remapped them, and his fingers (or the mouse) on the
// match's own on-screen buttons, held, slid along and tapped, with the pause button asking for the menu; what the
// fingers do reaches the match only as the tick's input, so a touched match steps as an untouched one.
#include <gtest/gtest.h>

#include "app/game_host.hpp"
#include "app/online/online_match.hpp"

namespace hoopduel::app {
namespace {

using engine::InputEvent;
using engine::KeyCode;
using engine::Vector2;
using Type = InputEvent::Type;

// Canvas centres of the single player's on-screen buttons and of the pause button.
constexpr Vector2 kLeft{115, 605}, kRight{295, 605}, kJump{985, 605}, kPause{1210, 60};

TEST(LocalKeysTest, ReadsThePlayersRemappedKeysAndThePauseKey) {
  GameControls remapped;
  remapped.Jump = engine::InputBinding{{KeyCode::L}, {}};
  remapped.Pause = engine::InputBinding{{KeyCode::Q}, {}};
  struct Case {
    const char* key;
    GameControls controls;
    bool jumps, pauses;
  };
  const Case cases[] = {
      {"J", GameControls{}, true, false},      {"J", remapped, false, false},      {"L", remapped, true, false},
      {"Escape", GameControls{}, false, true}, {"Escape", remapped, false, false}, {"Q", remapped, false, true},
  };
  for (const Case& c : cases) {
    LocalKeys keys(engine::InputScript::Parse(std::string("1 down ") + c.key + "\n"), nullptr, c.controls);
    const SideButtons read = UnpackButtons(keys.ReadNextTick());
    EXPECT_EQ(read.jumpDown, c.jumps) << c.key;
    EXPECT_EQ(keys.PauseAsked(), c.pauses) << c.key;
  }
}

InputEvent Finger(Type type, int finger, Vector2 at) {
  InputEvent event{type};
  event.pointer = finger;
  event.position = at;
  return event;
}

TEST(OnlineTouchTest, FingersPressHoldAndSlideAlongTheButtonsAndThePauseButtonAsksForTheMenu) {
  const GameData data = GameData::Read(HOOPDUEL_ASSET_DIR);
  OnlineMatch touched(data, 0x4d2, {}), untouched(data, 0x4d2, {});
  struct Tick {
    std::vector<InputEvent> events;
    SideButtons buttons;
    bool pause;
  };
  const Tick ticks[] = {
      {{Finger(Type::PointerDown, 1, kLeft)}, {true, false, true, false, false, false}, false},
      {{}, {true, false, false, false, false, false}, false},  // held, pressed no more
      {{Finger(Type::PointerMove, 1, kRight)}, {false, true, false, true, false, false}, false},  // slid along
      {{Finger(Type::PointerDown, 2, kJump), Finger(Type::PointerUp, 2, kJump)},  // a tap within the tick
       {false, true, false, false, true, false},
       false},
      {{Finger(Type::PointerUp, 1, kRight), Finger(Type::PointerDown, 0, kPause)}, {}, true},  // the mouse
      {{Finger(Type::PointerUp, 0, kPause)}, {}, false},
  };
  for (std::size_t i = 0; i < std::size(ticks); ++i) {
    const OnlineMatch::Touched got = touched.Touch(ticks[i].events);
    const SideButtons& want = ticks[i].buttons;
    EXPECT_EQ(PackButtons(got.buttons), PackButtons(want)) << "tick " << i;
    EXPECT_EQ(got.pause, ticks[i].pause) << "tick " << i;
    touched.Step(PackButtons(got.buttons), 0);
    untouched.Step(PackButtons(got.buttons), 0);
    EXPECT_EQ(touched.Fingerprint(), untouched.Fingerprint()) << "tick " << i;
  }
}

}  // namespace
}  // namespace hoopduel::app
