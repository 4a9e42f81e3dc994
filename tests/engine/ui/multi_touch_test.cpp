#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.hpp"

namespace engine::testing {
namespace {

// Two on-screen controls side by side, as the left and jump buttons of a match.
const UiLayout kLeftBox = UiLayout::At({0, 0}, {0, 0}, {200, 200});
const UiLayout kRightBox = UiLayout::At({0, 0}, {400, 0}, {200, 200});
constexpr Vector2 kOnLeft{50, 50};
constexpr Vector2 kOnRight{450, 50};

struct MultiTouchTest : UiFixture, ::testing::Test {
  Counts left, right;
  MultiTouchTest() {
    left.Watch(ui::CreateButton(canvas, "Left", kLeftBox, Color::White()));
    right.Watch(ui::CreateButton(canvas, "Right", kRightBox, Color::White()));
  }
  void Finger(InputEvent::Type type, int finger, Vector2 at) {
    InputEvent event{type, KeyCode::None, at};
    event.pointer = finger;
    pointer.Apply(event);
  }
};

TEST_F(MultiTouchTest, OneFingerHoldsWhileAnotherTapsAndEachLetsGoOfItsOwn) {
  Finger(InputEvent::Type::PointerDown, 1, kOnLeft);
  Frame();
  Finger(InputEvent::Type::PointerDown, 2, kOnRight);
  Finger(InputEvent::Type::PointerUp, 2, kOnRight);
  Frame();
  EXPECT_EQ(left.down, 1);
  EXPECT_EQ(left.up, 0) << "the second finger must not end the first one's hold";
  EXPECT_EQ(right.click, 1);

  // The first finger slides off before lifting: its up still reaches its button, without a click.
  Finger(InputEvent::Type::PointerMove, 1, kOnRight);
  Finger(InputEvent::Type::PointerUp, 1, kOnRight);
  Frame();
  EXPECT_EQ(left.up, 1);
  EXPECT_EQ(left.click, 0);
  EXPECT_EQ(right.down, 1);
}

TEST_F(MultiTouchTest, LosingTheFocusLetsGoOfEveryHeldFingerAndTheMouse) {
  Finger(InputEvent::Type::PointerDown, 0, kOnLeft);
  Finger(InputEvent::Type::PointerDown, 3, kOnRight);
  Frame();
  pointer.Apply({InputEvent::Type::FocusLost});
  Frame();
  EXPECT_EQ(left.up, 1);
  EXPECT_EQ(right.up, 1);
  // A finger id used again later is a new touch, not the old one still held.
  Finger(InputEvent::Type::PointerDown, 3, kOnRight);
  Frame();
  EXPECT_EQ(right.down, 2);
  EXPECT_EQ(right.up, 1);
}

}  // namespace
}  // namespace engine::testing
