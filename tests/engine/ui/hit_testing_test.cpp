/*
 * Checks which target receives a pointer press and which presses end in a click. The tests lay out
 * overlapping or neighbouring targets, send events through the fixture's pointer feed and compare
 * what each target's counters received. The fixture's Down, Move and Up each run a frame, so
 * events that must share a frame go straight to the feed.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.hpp"

namespace engine::testing {
namespace {

const UiLayout kBox = UiLayout::At({0, 0}, {0, 0}, {200, 200});  // the top-left 200×200 of the canvas
constexpr Vector2 kInside{50, 50};

struct HitTest : UiFixture, ::testing::Test {};

// Both buttons fill the same box, so only the drawing order can decide, and the one created later
// wins.
TEST_F(HitTest, TheLastDrawnTargetTakesThePointer) {
  Button& below = ui::CreateButton(canvas, "Below", kBox, Color::White());
  Button& above = ui::CreateButton(canvas, "Above", kBox, Color::White());
  Counts a, b;
  a.Watch(below);
  b.Watch(above);
  Tap(kInside);
  EXPECT_EQ(a.click, 0);
  EXPECT_EQ(b.click, 1);

  above.gameObject().SetActive(false);  // inactive objects are neither drawn nor hit
  Tap(kInside);
  EXPECT_EQ(a.click, 1);
  EXPECT_EQ(b.click, 1);
}

// The cover is fully transparent, yet it blocks: catching depends on raycastTarget, not on what
// can be seen.
TEST_F(HitTest, AFullScreenCoverBlocksEverythingBelowUntilItStopsCatching) {
  Button& button = ui::CreateButton(canvas, "Button", kBox, Color::White());
  Image& cover = ui::CreateImage(canvas, "Cover", UiLayout::Fill(), Color::Clear());
  Counts counts;
  counts.Watch(button);
  Tap(kInside);
  EXPECT_EQ(counts.down + counts.click, 0);
  EXPECT_EQ(ui.Raycast(scene, kInside), &cover);

  cover.raycastTarget = false;
  Tap(kInside);
  EXPECT_EQ(counts.click, 1);
}

TEST_F(HitTest, ACanvasWithAHigherSortingOrderIsOnTopWhateverItsCreationOrder) {
  Image& top = ui::CreateImage(canvas, "Top", UiLayout::Fill(), Color::White());
  // Created last but with order -1, so going by creation order alone would wrongly put its image
  // on top.
  GameObject& underlay = ui::CreateCanvas(scene, "Underlay", -1).gameObject();
  ui::CreateImage(underlay, "Bottom", UiLayout::Fill(), Color::White());
  EXPECT_EQ(ui.Raycast(scene, kInside), &top);
}

TEST_F(HitTest, LabelsLetThePointerThroughToTheirButtonAndOutsideHitsNothing) {
  Button& button = ui::CreateButton(canvas, "Button", kBox, Color::White(), "Label");
  Counts counts;
  counts.Watch(button);
  Tap({100, 100});
  EXPECT_EQ(counts.click, 1);
  // Just outside the 200 by 200 button, so the count stays at 1.
  Tap({250, 250});
  EXPECT_EQ(counts.click, 1);
  EXPECT_EQ(ui.Raycast(scene, {250, 250}), nullptr);
}

TEST_F(HitTest, DownAndUpPairEvenWhenThePointerLeavesButOnlyAReleaseOverItClicks) {
  Button& button = ui::CreateButton(canvas, "Hold", kBox, Color::White());
  Counts counts;
  counts.Watch(button);

  Down(kInside);
  EXPECT_EQ(counts.down, 1);
  EXPECT_EQ(counts.up, 0);
  Move({400, 400});
  Up({400, 400});
  EXPECT_EQ(counts.up, 1);
  EXPECT_EQ(counts.click, 0);

  // The hide and the release reach the UI in the same frame. The button still gets its up, but no
  // click, although the pointer is over its box.
  Down(kInside);
  button.gameObject().SetActive(false);  // a held control that goes away must still let go
  Up(kInside);
  EXPECT_EQ(counts.down, 2);
  EXPECT_EQ(counts.up, 2);
  EXPECT_EQ(counts.click, 0);
}

// The up goes to the button that was pressed, so the second one hears nothing at all.
TEST_F(HitTest, ReleasingOverAnotherTargetClicksNeither) {
  Button& first = ui::CreateButton(canvas, "First", UiLayout::At({0, 0}, {0, 0}, {100, 100}), Color::White());
  Button& second = ui::CreateButton(canvas, "Second", UiLayout::At({0, 0}, {200, 0}, {100, 100}), Color::White());
  Counts a, b;
  a.Watch(first);
  b.Watch(second);
  Down({50, 50});
  Up({250, 50});
  EXPECT_EQ(a.up, 1);
  EXPECT_EQ(a.click + b.click + b.down + b.up, 0);
}

TEST_F(HitTest, APressAndReleaseInOneFrameIsAClick) {
  Button& button = ui::CreateButton(canvas, "Button", kBox, Color::White());
  Counts counts;
  counts.Watch(button);
  // Both events are applied before a single frame, so the feed must keep the press even though the
  // pointer is already up when the UI looks.
  pointer.Apply({InputEvent::Type::PointerDown, KeyCode::None, kInside});
  pointer.Apply({InputEvent::Type::PointerUp, KeyCode::None, kInside});
  Frame();
  EXPECT_EQ(counts.down, 1);
  EXPECT_EQ(counts.up, 1);
  EXPECT_EQ(counts.click, 1);
}

TEST_F(HitTest, LosingFocusLetsGoOfAHeldButton) {
  Button& button = ui::CreateButton(canvas, "Button", kBox, Color::White());
  Counts counts;
  counts.Watch(button);
  Down(kInside);
  // No PointerUp is sent; the loss of focus alone has to deliver the up.
  Send(InputEvent::Type::FocusLost, {});
  EXPECT_EQ(counts.up, 1);
}

TEST_F(HitTest, ANonInteractableButtonStillCatchesThePointerButNeverClicks) {
  Button& button = ui::CreateButton(canvas, "Button", kBox, Color::White());
  button.SetInteractable(false);
  Counts counts;
  counts.Watch(button);
  Tap(kInside);
  // The down still arrives, because being non-interactable suppresses the click and not the
  // catching.
  EXPECT_EQ(counts.down, 1);
  EXPECT_EQ(counts.click, 0);
  button.SetInteractable(true);
  Tap(kInside);
  EXPECT_EQ(counts.click, 1);
}

TEST_F(HitTest, AButtonDarkensItsGraphicOnlyWhilePressed) {
  Button& button = ui::CreateButton(canvas, "Button", kBox, Color::White());
  Image& face = *button.GetComponent<Image>();
  Down(kInside);
  EXPECT_LT(face.tint.r, 1.0f);
  Up(kInside);
  // Compares the whole colour, so the release must restore the tint exactly.
  EXPECT_EQ(face.tint, Color::White());
}

}  // namespace
}  // namespace engine::testing
