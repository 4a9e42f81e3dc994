// Finding a widget by object path: its canvas centre when shown, and a clear word for a path that names
// nothing or a widget that is hidden.
#include <gtest/gtest.h>

#include "engine/ui/widget_path.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

TEST(WidgetPathTest, FindsShownWidgetsAndTellsUnknownFromHidden) {
  testing::UiFixture f;
  GameObject& home = ui::CreateObject(f.canvas, "Home", UiLayout::Fill());
  ui::CreateImage(home, "Play", UiLayout::At({0.5f, 0.5f}, {100, 50}, {200, 80}), Color::White());
  GameObject& shop = ui::CreateObject(f.canvas, "Shop", UiLayout::Fill());
  ui::CreateImage(shop, "Buy", UiLayout::Fill(), Color::White());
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
