/*
 * Builds widgets through the ui factory functions on a 1280 by 720 canvas whose y grows downwards,
 * and checks how they are placed, filled, clipped and animated. Layout and fill are read straight
 * from the computed rectangles, while drawing and tweening need Frame to run before their results
 * can be read. The last tests drive an Animator through its bool "Open" and follow the panel's
 * RectTransform and the settled calls.
 */
#include <gtest/gtest.h>

#include "engine/render/recording_renderer.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/shine.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace engine::testing {
namespace {

struct Widgets : UiFixture, ::testing::Test {};

// At uses its anchor as the pivot too: anchor {1, 1} with offset {-10, -20} puts the box's far
// corner at 1270, 700, so a 100 by 50 box starts at 1170, 650. Between split anchors the size is
// added to the gap: the strip is 1280 - 40 = 1240 wide, which leaves 20 on each side.
TEST_F(Widgets, LayoutPlacesThePivotFromTheAnchorAndStretchesBetweenAnchors) {
  struct Case {
    UiLayout layout;
    Rect expected;
  };
  const Case cases[] = {
      {UiLayout::At({0.5f, 0.5f}, {0, 0}, {100, 50}), {{590, 335}, {100, 50}}},
      {UiLayout::At({1, 1}, {-10, -20}, {100, 50}), {{1170, 650}, {100, 50}}},
      {UiLayout::Fill(), {{0, 0}, {1280, 720}}},
      {{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 80}}, {{20, 640}, {1240, 80}}},  // a bottom strip with margins
  };
  for (const Case& c : cases) {
    GameObject& object = ui::CreateObject(canvas, "Box", c.layout);
    const Rect r = object.GetComponent<RectTransform>()->CanvasRect();
    EXPECT_EQ(r.min, c.expected.min);
    EXPECT_EQ(r.size, c.expected.size);
  }
}

// The parent's scale acts on the child's offset as well as its size: 100 + 2 × 10 = 120 and 100 +
// 2 × 5 = 110.
TEST_F(Widgets, ChildrenFollowTheirParentsRectAndScale) {
  GameObject& panel = ui::CreateObject(canvas, "Panel", UiLayout::At({0, 0}, {100, 100}, {200, 100}));
  panel.GetComponent<RectTransform>()->pivot = {0, 0};
  panel.GetComponent<RectTransform>()->scale = {2, 2};
  GameObject& child = ui::CreateObject(panel, "Child", {{0, 0}, {0, 0}, {0, 0}, {10, 5}, {20, 10}});
  const Rect r = child.GetComponent<RectTransform>()->CanvasRect();
  EXPECT_EQ(r.min, (Vector2{120, 110}));
  EXPECT_EQ(r.size, (Vector2{40, 20}));
}

// Origin 0 fills from the left or the bottom, origin 1 from the right or the top. A quarter of the
// height is 25, so the vertical fill starts at y 75 or at 0. Amounts are clamped to 0 to 1, so 7
// fills it all and -1 nothing.
TEST_F(Widgets, FillUncoversTheImageFromEitherEnd) {
  Image& image = ui::CreateImage(canvas, "Bar", UiLayout::At({0, 0}, {0, 0}, {200, 100}), Color::White());
  struct Case {
    FillMethod method;
    float amount;
    Rect expected;
    int origin = 0;
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0.25f, {{0, 0}, {50, 100}}}, {FillMethod::Horizontal, 1, {{0, 0}, {200, 100}}},
      {FillMethod::Horizontal, 7, {{0, 0}, {200, 100}}},    {FillMethod::Horizontal, -1, {{0, 0}, {0, 100}}},
      {FillMethod::Vertical, 0.25f, {{0, 75}, {200, 25}}},  {FillMethod::Vertical, 0, {{0, 100}, {200, 0}}},
      {FillMethod::Horizontal, 0.25f, {{150, 0}, {50, 100}}, 1},
      {FillMethod::Vertical, 0.25f, {{0, 0}, {200, 25}}, 1},
  };
  for (const Case& c : cases) {
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillAmount = c.amount;
    EXPECT_EQ(image.FilledRect().min, c.expected.min) << c.amount;
    EXPECT_EQ(image.FilledRect().size, c.expected.size) << c.amount;
  }
}

TEST_F(Widgets, AnEmptyFillDrawsNothingAndAPartFillShowsThatPartOfTheTexture) {
  RecordingRenderer recorder;
  scene.SetService<Renderer>(&recorder);
  Image& image = ui::CreateImage(canvas, "Bar", UiLayout::At({0, 0}, {0, 0}, {200, 100}), Color::White(), 1);
  image.fillAmount = 0;
  Frame();
  EXPECT_EQ(recorder.Triangles(), 0);
  image.fillAmount = 0.5f;
  Frame();
  ASSERT_EQ(recorder.Triangles(), 2);
  float maxX = 0, maxU = 0;
  for (const Vertex& v : recorder.batches.back().vertices) {
    maxX = std::max(maxX, v.position.x);
    maxU = std::max(maxU, v.uv.x);
  }
  // Position and texture are cut together; a maxU of 1 would mean the whole picture squeezed into
  // half the width.
  EXPECT_FLOAT_EQ(maxX, 100);
  EXPECT_FLOAT_EQ(maxU, 0.5f);
}

TEST_F(Widgets, TheShineBandIsOutsideTheImageAtBothEndsOfItsSweep) {
  Image& image = ui::CreateImage(canvas, "Badge", UiLayout::At({0, 0}, {0, 0}, {300, 100}), Color::Clear());
  Shine& shine = image.gameObject().AddComponent<Shine>();
  // The renderer's count adds up over frames, hence the difference. Even a clear image draws its
  // two triangles.
  const auto trianglesAt = [&](float sweep) {
    shine.sweep = sweep;
    const int before = renderer.Triangles();
    Frame();
    return renderer.Triangles() - before - 2;  // minus the image's own quad
  };
  EXPECT_EQ(trianglesAt(Shine::kStart), 0);
  EXPECT_EQ(trianglesAt(Shine::kEnd), 0);
  EXPECT_GT(trianglesAt(0.5f), 0);
}

TEST_F(Widgets, AScrollViewClipsTouchesAndDraggingMovesItsContentWithoutClicking) {
  // The view shows 200 of the content's 600, so the content can move up to 200 - 600 = -400. The
  // first button covers y 50 to 130.
  ScrollView& view =
      ui::CreateScrollView(canvas, "List", UiLayout::At({0, 0}, {0, 0}, {200, 200}), Color::White(), {200, 600});
  GameObject& content = view.content->gameObject();
  Button& first = ui::CreateButton(content, "First", UiLayout::At({0.5f, 0}, {0, 50}, {180, 80}), Color::White());
  Button& hidden = ui::CreateButton(content, "Hidden", UiLayout::At({0.5f, 0}, {0, 450}, {180, 80}), Color::White());
  Counts a, b;
  a.Watch(first);
  b.Watch(hidden);

  Tap({100, 450});  // where the hidden entry would be, outside the view
  EXPECT_EQ(b.down, 0);

  Down({100, 60});
  Move({100, 30});
  Move({100, -2000});  // far past the end: the content stops with its bottom at the view's bottom
  Up({100, -2000});
  EXPECT_EQ(a.down, 1);
  EXPECT_EQ(a.up, 1);
  EXPECT_EQ(a.click, 0);
  EXPECT_EQ(view.ContentPosition(), (Vector2{0, -400}));

  view.SetContentPosition({0, 0});
  EXPECT_EQ(view.ContentPosition(), (Vector2{0, 0}));
  Tap({100, 60});
  EXPECT_EQ(a.click, 1);
}

struct AnimatorTest : UiFixture, ::testing::Test {
  GameObject& panel = ui::CreateObject(canvas, "Panel", UiLayout::At({0.5f, 0.5f}, {0, 0}, {100, 100}));
  Animator& animator = panel.AddComponent<Animator>();
  std::vector<bool> settled;

  AnimatorTest() {
    animator.AddTween({"Open", TweenProperty::Position, {400, 0}, {0.1f, 0.3f}, 0.5f});
    animator.AddTween({"Open", TweenProperty::Alpha, {0, 0}, {1, 0}, 0.25f});
    animator.onSettled.Add(this, [this](std::string_view, bool value) { settled.push_back(value); });
    Frame();
  }
  RectTransform& rect() { return *panel.GetComponent<RectTransform>(); }
  void Run(float seconds) {
    // The 0.5 rounds to the nearest frame, so that a product just under 18 still runs 18 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
  }
};

// 15 + 18 frames make 0.55 s, past the longer tween's 0.5 s. The ends are compared exactly, so a
// tween must finish on its stored value, not on a sum of steps. Two tweens share the bool but
// settle with one call.
TEST_F(AnimatorTest, StartsAtTheOffEndAndLandsExactlyOnTheOnEnd) {
  EXPECT_EQ(rect().anchoredPosition, (Vector2{400, 0}));
  EXPECT_EQ(rect().alpha, 0);
  animator.SetBool("Open", true);
  Run(0.25f);
  EXPECT_TRUE(animator.IsMoving());
  EXPECT_GT(rect().anchoredPosition.x, 0.1f);
  Run(0.3f);
  EXPECT_FALSE(animator.IsMoving());
  EXPECT_EQ(rect().anchoredPosition, (Vector2{0.1f, 0.3f}));
  EXPECT_EQ(rect().alpha, 1);
  EXPECT_EQ(settled, std::vector<bool>{true});
}

// Going back takes about as long as the way out did: 19 frames are enough, where a full run needs
// 30. The interrupted opening never reports that it settled.
TEST_F(AnimatorTest, TurningBackHalfwayReturnsToTheOffEndFromWhereItWas) {
  animator.SetBool("Open", true);
  Run(0.25f);
  const float halfway = rect().anchoredPosition.x;
  animator.SetBool("Open", false);
  Frame();
  EXPECT_GT(rect().anchoredPosition.x, halfway);
  Run(0.3f);
  EXPECT_EQ(rect().anchoredPosition, (Vector2{400, 0}));
  EXPECT_EQ(settled, std::vector<bool>{false});
}

TEST_F(AnimatorTest, FrozenGameTimeHoldsTheTweenUnlessItRunsOnRealTime) {
  scene.time().timeScale = 0;
  animator.SetBool("Open", true);
  Run(1);
  EXPECT_EQ(rect().anchoredPosition, (Vector2{400, 0}));
  animator.useUnscaledTime = true;
  Run(1);
  EXPECT_EQ(rect().anchoredPosition, (Vector2{0.1f, 0.3f}));
}

}  // namespace
}  // namespace engine::testing
