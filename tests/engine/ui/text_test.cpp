#include <gtest/gtest.h>

#include "engine/ui/ui_fixture.hpp"

namespace engine::testing {
namespace {

// Pretends every glyph is half the pixel size wide, and remembers the textures the UI made and freed.
struct FakeFonts : FontRasterizer {
  int calls = 0;
  Pixels Rasterize(std::string_view utf8, int pixelSize, bool, LineAlign) override {
    ++calls;
    return Pixels(static_cast<int>(utf8.size()) * pixelSize / 2, pixelSize, 0xffffffffu);
  }
};

struct CountingRenderer final : Renderer {
  NullRenderer inner;
  int live = 0;
  float scale = 1;
  TextureId CreateTexture(const Pixels& p) override { ++live; return inner.CreateTexture(p); }
  TextureId LoadTexture(const std::string& path) override { return inner.LoadTexture(path); }
  Vector2 TextureSize(TextureId t) const override { return inner.TextureSize(t); }
  void DestroyTexture(TextureId) override { --live; }
  float CanvasScale() const override { return scale; }
  void SetCamera(const Camera&) override {}
  void Draw(const TriangleBatch&) override {}
};

struct TextTest : UiFixture, ::testing::Test {
  FakeFonts fonts;
  CountingRenderer counting;
  TextTest() {
    scene.SetService<FontRasterizer>(&fonts);
    scene.SetService<Renderer>(&counting);
  }
  // The texts free their textures through the counting renderer: the scene goes while it is still there.
  ~TextTest() { scene.Clear(); }
};

TEST_F(TextTest, RedrawsOnlyWhenItChangesAndFreesTheOldTexture) {
  Text& label = ui::CreateText(canvas, "Score", UiLayout::At({0, 0}, {0, 0}, {400, 100}), "12", 40);
  label.alignment = TextAnchor::LowerRight;
  Frame();
  Frame();
  EXPECT_EQ(fonts.calls, 1);
  EXPECT_EQ(label.RenderedSize(), (Vector2{40, 40}));
  label.text = "123";
  Frame();
  EXPECT_EQ(fonts.calls, 2);
  EXPECT_EQ(counting.live, 1);
  label.gameObject().scene().Destroy(label.gameObject());
  Frame();
  EXPECT_EQ(counting.live, 0);
}

TEST_F(TextTest, ABiggerWindowRasterizesSharperTextOfTheSameCanvasSize) {
  Text& label = ui::CreateText(canvas, "Title", UiLayout::Fill(), "Hoop", 20);
  Frame();
  counting.scale = 2;  // the window doubled
  Frame();
  EXPECT_EQ(fonts.calls, 2);
  EXPECT_EQ(label.RenderedSize(), (Vector2{40, 20}));
}

}  // namespace
}  // namespace engine::testing
