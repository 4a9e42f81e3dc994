// Finding a widget by object path: its canvas centre when shown, and a clear word for a path that names
// nothing or a widget that is hidden.
#include <gtest/gtest.h>

#include "engine/ui/scroll_view.hpp"
#include "engine/ui/widget_path.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

// The canvas is 1280 by 720, so Play, offset (100, 50) from the centre (640, 360), has its centre
// at (740, 410). The canvas name may be left out of a path, and leading, doubled or trailing
// slashes make no difference.
TEST(WidgetPathTest, FindsShownWidgetsAndTellsUnknownFromHidden) {
  testing::UiFixture f;
  GameObject& home = ui::CreateObject(f.canvas, "Home", UiLayout::Fill());
  ui::CreateImage(home, "Play", UiLayout::At({0.5f, 0.5f}, {100, 50}, {200, 80}), Color::White());
  GameObject& shop = ui::CreateObject(f.canvas, "Shop", UiLayout::Fill());
  ui::CreateImage(shop, "Buy", UiLayout::Fill(), Color::White());
  // Only the parent is switched off; Buy counts as hidden because of it.
  shop.SetActive(false);

  for (const char* path : {"Home/Play", "Canvas/Home/Play", "/Home//Play/"}) {
    SCOPED_TRACE(path);
    const auto centre = WidgetCentre(f.scene, path);
    ASSERT_TRUE(centre);
    EXPECT_EQ(*centre, (Vector2{740, 410}));
  }
  std::string error;
  EXPECT_FALSE(WidgetCentre(f.scene, "Shop/Buy", &error));
  EXPECT_EQ(error, "the widget 'Shop/Buy' is hidden");
  EXPECT_FALSE(WidgetCentre(f.scene, "Home/Pay", &error));
  EXPECT_EQ(error, "no widget at 'Home/Pay'");
  EXPECT_FALSE(WidgetCentre(f.scene, "", &error));
}

// The window covers y 100 to 300. Row1 already fills its lower half, with its centre at y 250, so
// revealing it must not scroll.
TEST(WidgetPathTest, ATapOnAListEntryOutOfViewScrollsTheListToItFirst) {
  testing::UiFixture f;
  // A 200-pixel window onto ten 100-pixel rows; the list scrolls only up and down.
  ScrollView& list = ui::CreateScrollView(f.canvas, "List", UiLayout::At({0, 0}, {100, 100}, {300, 200}),
                                          Color::White(), {300, 1000});
  for (int row = 0; row < 10; ++row)
    ui::CreateImage(list.content->gameObject(), "Row" + std::to_string(row),
                    UiLayout::At({0.5f, 0}, {0, 100.0f * static_cast<float>(row)}, {300, 100}),
                    Color::White());
  ui::CreateImage(list.content->gameObject(), "Aside", UiLayout::At({0.5f, 0}, {400, 0}, {100, 100}), Color::White());

  EXPECT_EQ(RevealWidget(f.scene, "List/Content/Row1").value_or(Vector2{}), (Vector2{250, 250})) << "in view: as is";
  // Row9 ends at 1000 in the content, so the list scrolls by 1000 - 200 = 800. Its centre at 950
  // then appears at 100 + 950 - 800 = 250.
  const auto last = RevealWidget(f.scene, "List/Content/Row9");
  ASSERT_TRUE(last);
  EXPECT_TRUE(list.ViewRect().Contains(*last));
  EXPECT_EQ(*last, (Vector2{250, 250})) << "scrolled just far enough: the row at the bottom of the window";
  EXPECT_EQ(RevealWidget(f.scene, "List/Content/Row0").value_or(Vector2{}), (Vector2{250, 150})) << "and back up";

  std::string error;
  // Aside spans x 600 to 700 while the window ends at x 400, so no vertical scrolling can bring it
  // into view. That gets a different message from a path that names nothing, such as Row10.
  EXPECT_FALSE(RevealWidget(f.scene, "List/Content/Aside", &error));
  EXPECT_EQ(error, "the widget 'List/Content/Aside' lies outside its list's view, which cannot scroll to it");
  EXPECT_FALSE(RevealWidget(f.scene, "List/Content/Row10", &error));
  EXPECT_EQ(error, "no widget at 'List/Content/Row10'");
}

// The hidden Toggle is created first, so the search must not stop at the first match. The expected
// centre belongs to the second one: (1280 - 50 - 50, 720 - 50 - 50) = (1180, 620), while the
// hidden one's would be (100, 100).
TEST(WidgetPathTest, OfTwoWidgetsWithOneNameTheShownOneAnswers) {
  testing::UiFixture f;
  GameObject& panel = ui::CreateObject(f.canvas, "Panel", UiLayout::Fill());
  GameObject& off = ui::CreateImage(panel, "Toggle", UiLayout::At({0, 0}, {50, 50}, {100, 100}), Color::White()).gameObject();
  ui::CreateImage(panel, "Toggle", UiLayout::At({1, 1}, {-50, -50}, {100, 100}), Color::White());
  off.SetActive(false);
  EXPECT_EQ(WidgetCentre(f.scene, "Panel/Toggle").value_or(Vector2{}), (Vector2{1180, 620}));
}

}  // namespace
}  // namespace engine
