// The on-screen buttons show for fingers only: hidden in a match played from the keyboard, faded in (and still
// see-through) after a touch, gone again after a key, a mouse click or a gamepad button.
#include <gtest/gtest.h>

#include "engine/input/input_devices.hpp"
#include "engine/ui/graphic.hpp"
#include "scenario/game_fixture.hpp"
#include "shell/touch_buttons_view.hpp"

namespace hoopduel::testing {
namespace {

using Type = engine::InputEvent::Type;

class TouchButtonsViewTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartPlaying();
    view = scene().FindObjectOfType<TouchButtonsView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->buttons.size(), 12u);  // the single player's four, and four for each player of a couch match
  }
  // An empty spot of the court, clear of every button.
  void Finger(Type type) {
    engine::InputEvent touch{type, engine::KeyCode::None, {640, 300}};
    touch.pointer = 1;
    host->input().Inject(touch);
    Frames(1);
  }
  float ShownAlpha() const { return view->buttons.front()->color.a; }
  TouchButtonsView* view = nullptr;
};

TEST_F(TouchButtonsViewTest, HiddenUntilAFingerTouches) {
  Seconds(1);
  EXPECT_EQ(ShownAlpha(), 0);
  Finger(Type::PointerDown);
  Finger(Type::PointerUp);
  Seconds(1);
  for (const engine::Graphic* button : view->buttons) EXPECT_FLOAT_EQ(button->color.a, view->shownAlpha);
  EXPECT_LT(view->shownAlpha, 1) << "a player behind a button stays in sight";
}

TEST_F(TouchButtonsViewTest, AKeyAMouseClickOrAPadButtonHidesThemAgain) {
  engine::InputEvent click{Type::PointerDown, engine::KeyCode::None, {640, 300}};
  engine::InputEvent pad{Type::PadButtonDown};
  pad.button = engine::PadButton::South;
  const std::pair<const char*, engine::InputEvent> uses[] = {
      {"key", {Type::KeyDown, engine::KeyCode::D}}, {"mouse", click}, {"pad", pad}};
  for (const auto& [name, use] : uses) {
    SCOPED_TRACE(name);
    Finger(Type::PointerDown);
    Finger(Type::PointerUp);
    Seconds(1);
    ASSERT_GT(ShownAlpha(), 0);
    host->input().Inject(use);
    Seconds(1);
    EXPECT_EQ(ShownAlpha(), 0);
  }
}

// A phone's browser: the buttons are there on the match's first frame, before any finger has touched.
class PhoneTouchButtonsViewTest : public TouchButtonsViewTest {
 protected:
  void SetUp() override {
    devices = &phone;
    TouchButtonsViewTest::SetUp();
  }
  engine::InputDevices phone{true};
};

TEST_F(PhoneTouchButtonsViewTest, ShownFromTheFirstFrameBeforeAnyTouch) {
  for (const engine::Graphic* button : view->buttons) EXPECT_FLOAT_EQ(button->color.a, view->shownAlpha);
  Seconds(1);
  EXPECT_FLOAT_EQ(ShownAlpha(), view->shownAlpha);
  host->input().Inject({Type::KeyDown, engine::KeyCode::D});  // a keyboard plugged in after all
  Seconds(1);
  EXPECT_EQ(ShownAlpha(), 0);
}

}  // namespace
}  // namespace hoopduel::testing
