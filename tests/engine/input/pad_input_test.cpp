// Gamepads in the input system, bindings of several keys and buttons, and the pad lines of input scripts.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_binding.hpp"
#include "engine/input/input_script.hpp"

namespace engine {
namespace {

using Type = InputEvent::Type;

// Button and Axis leave the event's pad at its default, which is the first pad; a test that needs
// another pad builds the event itself and sets pad.
struct PadInputTest : ::testing::Test {
  Scene scene;
  Engine engine{scene};
  Input input{scene};
  PadInputTest() { engine.AddSystem(input); }
  void Frame() { engine.Frame(scene.time().fixedDeltaTime); }
  void Key(Type type, KeyCode key) { input.Inject({type, key}); }
  void Button(Type type, PadButton button) {
    InputEvent e{type};
    e.button = button;
    input.Inject(e);
  }
  void Axis(PadAxis axis, float value) {
    InputEvent e{Type::PadAxisMotion};
    e.axis = axis;
    e.value = value;
    input.Inject(e);
  }
};

// The stick doubles as four buttons with separate press and release points, so a value hovering
// near one point does not flicker. The steps share one input and must run in order: -0.4 reads as
// left only because -0.6 came before it, whereas -0.3 from rest reads as nothing. They place the
// press point between 0.3 and 0.6 and the release point between 0.2 and 0.4.
TEST_F(PadInputTest, StickCountsAsPushedPastHalfWayAndBackOnlyUnderTheReleasePoint) {
  struct Step {
    float x;
    bool left, right;
  };
  const std::vector<Step> steps = {
      {-0.3f, false, false}, {-0.6f, true, false}, {-0.4f, true, false},  // shaky thumb: still left
      {-0.2f, false, false}, {0.9f, false, true},  {-0.9f, true, false},  // straight across in one frame
  };
  for (const Step& s : steps) {
    Axis(PadAxis::LeftX, s.x);
    Frame();
    EXPECT_EQ(input.GetButton(PadButton::StickLeft), s.left) << s.x;
    EXPECT_EQ(input.GetButton(PadButton::StickRight), s.right) << s.x;
    // The axis reports the raw value even where the stick buttons read as released; the thresholds
    // shape the buttons alone.
    EXPECT_FLOAT_EQ(input.GetAxis(PadAxis::LeftX), s.x);
  }
  Axis(PadAxis::LeftY, 0.7f);  // y grows downwards
  Frame();
  EXPECT_TRUE(input.GetButtonDown(PadButton::StickDown));
  EXPECT_FALSE(input.GetButton(PadButton::StickUp));
}

TEST_F(PadInputTest, UnpluggingOrLosingFocusLetsGoOfEveryButtonAndCentresTheSticks) {
  for (Type leave : {Type::PadDisconnected, Type::FocusLost}) {
    input.Inject({Type::PadConnected});
    Button(Type::PadButtonDown, PadButton::South);
    // A full push left also holds StickLeft, so its release can be checked below although no axis
    // event brings the stick back to the centre.
    Axis(PadAxis::LeftX, -1);
    Frame();
    ASSERT_TRUE(input.GetButton(PadButton::South));
    input.Inject({leave});
    Frame();
    EXPECT_TRUE(input.GetButtonUp(PadButton::South));
    EXPECT_TRUE(input.GetButtonUp(PadButton::StickLeft));
    EXPECT_FALSE(input.GetButton(PadButton::South));
    EXPECT_EQ(input.GetAxis(PadAxis::LeftX), 0);
    // Both causes release the buttons in the same way; these two flags are what tells them apart,
    // and just one of them is set in each round.
    EXPECT_EQ(input.PadLost(), leave == Type::PadDisconnected);
    EXPECT_EQ(input.FocusLostNow(), leave == Type::FocusLost);
    Frame();
    EXPECT_FALSE(input.PadLost() || input.FocusLostNow()) << "for one frame only";
    // This is queued now and taken in by the next round's first frame, together with that round's
    // connect.
    input.Inject({Type::FocusGained});
  }
  // The count goes to 1, to 0 with the unplugging, and to 1 again in the second round; losing
  // focus releases the buttons but leaves the pad counted.
  EXPECT_EQ(input.PadsConnected(), 1) << "two connects, one disconnect";
}

// A binding's edges belong to the group, not to its members. In the second step Left has a press
// of its own, yet Down stays false because A already held the binding. In the fourth step two keys
// go up, yet Up stays false because the d-pad button is still down. The last step shows that a tap
// within one frame still gives both edges although Held is false.
TEST_F(PadInputTest, BindingPressesOnceWhileAnyMemberIsHeldAndReleasesWithTheLast) {
  const InputBinding left{{KeyCode::A, KeyCode::Left}, {PadButton::DpadLeft}};
  struct Step {
    std::vector<InputEvent> events;
    bool held, down, up;
  };
  InputEvent dpadDown{Type::PadButtonDown}, dpadUp{Type::PadButtonUp};
  dpadDown.button = dpadUp.button = PadButton::DpadLeft;
  const std::vector<Step> steps = {
      {{{Type::KeyDown, KeyCode::A}}, true, true, false},
      {{{Type::KeyDown, KeyCode::Left}}, true, false, false},  // A is still down: no second press
      {{dpadDown}, true, false, false},
      {{{Type::KeyUp, KeyCode::A}, {Type::KeyUp, KeyCode::Left}}, true, false, false},  // the d-pad still holds
      {{dpadUp}, false, false, true},
      {{{Type::KeyDown, KeyCode::Left}, {Type::KeyUp, KeyCode::Left}}, false, true, true},  // a tap in one frame
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // A step's events go in before a single frame runs, so they land together; a frame per event
    // would spread the edges of the last step over two frames.
    for (const InputEvent& e : steps[i].events) input.Inject(e);
    Frame();
    EXPECT_EQ(left.Held(input), steps[i].held) << "step " << i;
    EXPECT_EQ(left.Down(input), steps[i].down) << "step " << i;
    EXPECT_EQ(left.Up(input), steps[i].up) << "step " << i;
  }
}

// Two pads in a couch match: each one's buttons and stick are its own, the shared state has both.
TEST_F(PadInputTest, EachPadKeepsItsOwnButtonsAndAnUnpluggedPadLetsGoOfThem) {
  InputEvent second{Type::PadButtonDown};
  second.button = PadButton::South;
  // Pads are counted from 0 in events and queries, so this is the second pad.
  second.pad = 1;
  input.Inject(second);
  InputEvent stick{Type::PadAxisMotion};
  stick.axis = PadAxis::LeftX;
  stick.value = -0.9f;
  input.Inject(stick);  // the first pad's stick
  Frame();
  EXPECT_TRUE(input.GetPadButtonDown(1, PadButton::South));
  EXPECT_FALSE(input.GetPadButton(0, PadButton::South));
  EXPECT_TRUE(input.GetPadButton(0, PadButton::StickLeft));
  EXPECT_FALSE(input.GetPadButton(1, PadButton::StickLeft));
  // Queries without a pad number merge the pads: South comes from the second one and StickLeft
  // from the first, and both read as held.
  EXPECT_TRUE(input.GetButton(PadButton::South) && input.GetButton(PadButton::StickLeft));
  const InputBinding jump{{KeyCode::J}, {PadButton::South}};
  // With a pad number, the binding asks that pad's buttons alone, so the same South press counts
  // for pad 1 and not for pad 0.
  EXPECT_TRUE(jump.Held(input, 1));
  EXPECT_FALSE(jump.Held(input, 0));
  Key(Type::KeyDown, KeyCode::J);
  Frame();
  EXPECT_FALSE(jump.Held(input, 0)) << "a pad's binding heard a key";
  // A pad number out of range answers false, so callers get a plain "not held" for it.
  EXPECT_FALSE(input.GetPadButton(7, PadButton::South)) << "a pad that cannot be";

  // South is still held on the second pad, since no button-up was injected; the disconnect itself
  // has to produce the release edge. The event needs its pad set, or it would unplug the first pad
  // instead.
  InputEvent unplugged{Type::PadDisconnected};
  unplugged.pad = 1;
  input.Inject(unplugged);
  Frame();
  EXPECT_FALSE(input.GetPadButton(1, PadButton::South));
  EXPECT_TRUE(input.GetPadButtonUp(1, PadButton::South));
}

// Scripts count pads from 1 to 4 and events from 0, so "pad 2" becomes 1 and "pad 4" becomes 3.
// The number must fill its whole word: "2x" is refused rather than read as 2.
TEST(InputScriptPad, ANumberAfterPadNamesTheGamepad) {
  log::Capture quiet;
  const InputScript script = InputScript::Parse(
      "100 pad 2 connect\n"
      "120 pad 2 down south\n"
      "130 pad 4 axis leftx 0.5\n"
      "140 pad 0 down south\n"
      "141 pad 5 down south\n"
      "142 pad 2x down south\n",
      "pads.txt");
  // A bad line is left out and reading goes on, so the three good lines survive beside the three
  // errors.
  ASSERT_EQ(script.Events().size(), 3u);
  EXPECT_EQ(script.Events()[0].event.pad, 1);
  EXPECT_EQ(script.Events()[1].event.pad, 1);
  EXPECT_EQ(script.Events()[2].event.pad, 3);
  const std::vector<std::string> expected = {"pads.txt:4: bad pad number '0' (1 to 4)",
                                             "pads.txt:5: bad pad number '5' (1 to 4)",
                                             "pads.txt:6: bad pad number '2x' (1 to 4)"};
  EXPECT_EQ(script.Errors(), expected);
}

TEST(InputScriptPad, ReadsPadLinesAndNamesBadOnes) {
  log::Capture quiet;
  const InputScript script = InputScript::Parse(
      "100 pad connect\n"
      "120 pad down south\n"
      "125 pad up DPLEFT\n"
      "130 pad axis leftx -0.8\n"
      "140 pad disconnect\n"
      "150 pad down nose\n"
      "151 pad axis leftx 2\n"
      "152 pad axis wheel 0.5\n"
      "153 pad wiggle\n"
      "154 pad down\n",
      "pads.txt");
  // The first five lines carry no pad number and are still accepted, so the number is optional.
  ASSERT_EQ(script.Events().size(), 5u);
  const auto& e = script.Events();
  EXPECT_EQ(e[0].event.type, Type::PadConnected);
  EXPECT_EQ(e[1].event.type, Type::PadButtonDown);
  EXPECT_EQ(e[1].event.button, PadButton::South);
  EXPECT_EQ(e[2].event.button, PadButton::DpadLeft) << "names in any letter case";
  EXPECT_EQ(e[3].event.axis, PadAxis::LeftX);
  EXPECT_FLOAT_EQ(e[3].event.value, -0.8f);
  EXPECT_EQ(e[4].event.type, Type::PadDisconnected);
  const std::vector<std::string> expected = {
      "pads.txt:6: unknown pad button 'nose'",
      "pads.txt:7: bad axis value '2' (from -1 to 1)",
      "pads.txt:8: unknown pad axis 'wheel'",
      "pads.txt:9: unknown pad action 'wiggle' (down, up, axis, connect, disconnect)",
      "pads.txt:10: expected '<frame> pad down|up <button>'",
  };
  EXPECT_EQ(script.Errors(), expected);
}

}  // namespace
}  // namespace engine
