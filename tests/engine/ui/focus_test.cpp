// Keyboard and gamepad focus: moving between buttons by direction, skipping what cannot be reached, pressing
// the focused one, and the ring that shows it.
#include <gtest/gtest.h>

#include "engine/render/recording_renderer.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace engine::testing {
namespace {

UiLayout Box(float x, float y) { return UiLayout::At({0, 0}, {x, y}, {160, 80}); }

// A grid: Top above Middle; Left, Middle and Right on one row; Covered hidden under a panel.
struct FocusTest : UiFixture, ::testing::Test {
  // Boxes are 160 by 80, so Middle is centred on (640, 360), the exact centre of the 1280 by 720
  // canvas. Left and Right sit 10 pixels lower and 20 higher, so moving sideways must tolerate
  // rows that are not quite level. Panel is created after Covered and so lies over its centre.
  Button& middle = ui::CreateButton(canvas, "Middle", Box(560, 320), Color::White());
  Button& top = ui::CreateButton(canvas, "Top", Box(560, 100), Color::White());
  Button& left = ui::CreateButton(canvas, "Left", Box(200, 330), Color::White());
  Button& right = ui::CreateButton(canvas, "Right", Box(900, 300), Color::White());
  Button& covered = ui::CreateButton(canvas, "Covered", Box(560, 560), Color::White());
  Image& panel = ui::CreateImage(canvas, "Panel", Box(540, 540), Color::Black());
  FocusTest() { Frame(); }
  // Hides the fixture's pointer Move: here it steps the focus, without a pointer event or a frame.
  void Move(Vector2 d) { ui.MoveFocus(scene, d); }
};

TEST_F(FocusTest, FirstFocusIsNearestTheCentreThenMovesByDirection) {
  EXPECT_EQ(ui.Focused(), nullptr);
  EXPECT_FALSE(ui.FocusShown());
  // With nothing focused yet, the first move only picks the starting button; the downward
  // direction does not carry it past Middle.
  Move({0, 1});
  EXPECT_EQ(ui.Focused(), &middle);
  EXPECT_TRUE(ui.FocusShown());
  struct Step {
    Vector2 direction;
    Button* expected;
  };
  // Positive y points down. The second step to the right finds nothing further and stays on Right
  // instead of wrapping round.
  const std::vector<Step> steps = {
      {{0, 1}, &middle},  // only the covered button lies below: the focus stays
      {{1, 0}, &right},   {{1, 0}, &right},   {{-1, 0}, &middle}, {{-1, 0}, &left},
      {{0, -1}, &top},    {{0, 1}, &middle},
  };
  for (const Step& s : steps) {
    Move(s.direction);
    EXPECT_EQ(ui.Focused(), s.expected) << s.direction.x << "," << s.direction.y;
  }
  right.SetInteractable(false);
  Move({1, 0});
  EXPECT_EQ(ui.Focused(), &middle) << "a button that cannot be pressed is passed over";
  panel.gameObject().SetActive(false);
  Move({0, 1});
  EXPECT_EQ(ui.Focused(), &covered) << "uncovered, it can be reached";
}

// The down, up and click all arrive within the one PressFocus call, as no frame runs before they
// are counted.
TEST_F(FocusTest, PressClicksTheFocusedButtonOnlyWhileItCanBeReached) {
  Counts counts;
  counts.Watch(middle);
  EXPECT_FALSE(ui.PressFocus(scene)) << "nothing focused";
  Move({0, 1});
  EXPECT_TRUE(ui.PressFocus(scene));
  EXPECT_EQ(counts.down + counts.up + counts.click, 3);
  middle.gameObject().SetActive(false);
  EXPECT_FALSE(ui.PressFocus(scene));
  EXPECT_EQ(counts.click, 1);
}

TEST_F(FocusTest, TheRingShowsAroundTheFocusUntilThePointerIsUsed) {
  RecordingRenderer recorder;
  scene.SetService<Renderer>(&recorder);
  // Looks for a vertex in the 20-pixel square outside Middle's top-left corner at (560, 320). No
  // button reaches into that square, and clearing the batches first limits the check to one frame.
  const auto ringDrawn = [&] {
    recorder.batches.clear();
    Frame();
    for (const auto& batch : recorder.batches)
      for (const Vertex& v : batch.vertices)
        if (v.position.x < 560 && v.position.x > 540 && v.position.y < 320 && v.position.y > 300) return true;
    return false;
  };
  EXPECT_FALSE(ringDrawn());
  Move({0, 1});
  EXPECT_TRUE(ringDrawn()) << "the ring's corner lies just outside the button's";
  Tap({10, 10});
  EXPECT_FALSE(ringDrawn()) << "a tap hides it";
  // The recorder dies with this test body, before the fixture clears the scene, so the scene must
  // stop pointing to it.
  scene.SetService<Renderer>(&renderer);
}

}  // namespace
}  // namespace engine::testing
