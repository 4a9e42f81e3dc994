#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/skeleton/skeleton_graphic.hpp"
#include "engine/skeleton/skeleton_render_system.hpp"
#include "engine/ui/ui_factory.hpp"
#include "engine/ui/pointer_feed.hpp"
#include "engine/ui/ui_system.hpp"
#include "small_skeleton.hpp"

namespace engine {
namespace {

// Keeps a copy of every batch it is asked to draw, and which files it was asked to load.
class RecordingRenderer final : public Renderer {
 public:
  struct Drawn {
    DrawSpace space;
    int sortingOrder;
    TextureId texture;
    std::vector<Vector2> positions;  // in index order
    std::vector<float> alphas;       // likewise
  };
  TextureId CreateTexture(const Pixels& pixels) override { return inner.CreateTexture(pixels); }
  TextureId LoadTexture(const std::string& path) override {
    loaded.push_back(path);
    return inner.LoadTexture(path);
  }
  Vector2 TextureSize(TextureId texture) const override { return inner.TextureSize(texture); }
  void DestroyTexture(TextureId texture) override { destroyed.push_back(texture); }
  void SetCamera(const Camera&) override {}
  void Draw(const TriangleBatch& batch) override {
    Drawn d{batch.space, batch.sortingOrder, batch.texture, {}};
    for (int i : batch.indices) {
      d.positions.push_back(batch.vertices[i].position);
      d.alphas.push_back(batch.vertices[i].color.a);
    }
    drawn.push_back(d);
  }
  NullRenderer inner;
  std::vector<std::string> loaded;
  std::vector<Drawn> drawn;
  std::vector<TextureId> destroyed;
};

// World skeletons draw through the skeleton system; previews sit on a canvas and draw with the UI.
struct SkeletonRenderSystemTest : testing::Test {
  std::shared_ptr<const SkeletonData> data = testing_skeleton::LoadSmallSkeleton();
  Scene scene;
  Engine engine{scene};
  RecordingRenderer renderer;
  PointerFeed pointer;
  UiSystem ui{pointer};
  SkeletonRenderSystem system{renderer, "art"};
  GameObject* canvas = nullptr;
  void SetUp() override {
    scene.SetService<Renderer>(&renderer);
    scene.SetService<SkeletonRenderSystem>(&system);
    engine.AddSystem(system);
    engine.AddSystem(ui);
    canvas = &scene.CreateObject("canvas");
    canvas->AddComponent<Canvas>();
  }
  SkeletonGraphic& Preview(const char* name = "preview") {
    return scene.CreateObject(name, &canvas->transform()).AddComponent<SkeletonGraphic>(data);
  }
};

TEST_F(SkeletonRenderSystemTest, DrawsActiveSkeletonsInTheirSpaces) {
  GameObject& player = scene.CreateObject("player");
  auto& world = player.AddComponent<SkeletonAnimation>(data);
  world.sortingOrder = 3;
  auto& preview = Preview();
  preview.canvasPosition = {100, 200};
  preview.scale = 2;
  scene.CreateObject("hidden").AddComponent<SkeletonAnimation>(data).gameObject().SetActive(false);
  engine.Frame(1 / 60.0f);

  // Both hands (the far one follows the near one) share one picture: one batch each, loaded once.
  ASSERT_EQ(renderer.drawn.size(), 2u);
  EXPECT_EQ(renderer.loaded, std::vector<std::string>{"art/hand_open.svg"});
  EXPECT_EQ(renderer.drawn[0].space, DrawSpace::World);
  EXPECT_EQ(renderer.drawn[0].sortingOrder, 3);
  EXPECT_EQ(renderer.drawn[0].positions.size(), 12u);
  EXPECT_EQ(renderer.drawn[1].space, DrawSpace::Canvas);
  // The hand sits at (10, 20) in skeleton units, its picture 2 further along the arm (which points up).
  const Vector2 centre = (renderer.drawn[0].positions[0] + renderer.drawn[0].positions[2]) * 0.5f;
  EXPECT_NEAR(centre.x, 0.10f, 1e-4);
  EXPECT_NEAR(centre.y, 0.22f, 1e-4);
  const Vector2 canvasCentre = (renderer.drawn[1].positions[0] + renderer.drawn[1].positions[2]) * 0.5f;
  EXPECT_NEAR(canvasCentre.x, 100 + 20, 1e-3);
  EXPECT_NEAR(canvasCentre.y, 200 - 44, 1e-3);
}

TEST_F(SkeletonRenderSystemTest, ANegativeXScaleMirrorsTheSkeleton) {
  GameObject& player = scene.CreateObject("player");
  player.transform().SetLocalPosition({5, 0});
  player.transform().SetLocalScale({-1, 1});
  player.AddComponent<SkeletonAnimation>(data);
  engine.Frame(1 / 60.0f);
  ASSERT_EQ(renderer.drawn.size(), 1u);
  const Vector2 centre = (renderer.drawn[0].positions[0] + renderer.drawn[0].positions[2]) * 0.5f;
  EXPECT_NEAR(centre.x, 5 - 0.10f, 1e-4);
}

TEST_F(SkeletonRenderSystemTest, ARepackedSkinDrawsInOneBatchFromItsAtlas) {
  auto& graphic = Preview();
  auto skin = std::make_shared<Skin>("repacked skin");
  const int hand = graphic.GetSkeleton().FindSlotIndex("hand");
  auto page = std::make_shared<const Pixels>(8, 8);
  auto region = std::static_pointer_cast<RegionAttachment>(data->defaultSkin->GetAttachment(hand, "open")->Copy());
  region->page = page;
  skin->SetAttachment(hand, "open", region);
  graphic.GetSkeleton().SetSkin(skin);
  engine.Frame(1 / 60.0f);
  engine.Frame(1 / 60.0f);
  ASSERT_EQ(renderer.drawn.size(), 2u);
  EXPECT_TRUE(renderer.loaded.empty());
  EXPECT_EQ(renderer.drawn[0].texture, renderer.drawn[1].texture);  // the atlas texture is made once
  EXPECT_EQ(renderer.TextureSize(renderer.drawn[0].texture), Vector2(8, 8));
}

// A preview takes its place among the UI: a cover drawn after it hides it, a group's alpha fades it.
TEST_F(SkeletonRenderSystemTest, APreviewDrawsInItsPlaceAmongTheUi) {
  GameObject& screen = ui::CreateObject(*canvas, "screen", UiLayout::Fill());
  ui::CreateObject(screen, "fighter", UiLayout::Fill()).AddComponent<SkeletonGraphic>(data);
  ui::CreateImage(*canvas, "fade", UiLayout::Fill(), {0, 0, 0, 1});
  screen.GetComponent<RectTransform>()->alpha = 0.5f;
  engine.Frame(1 / 60.0f);
  ASSERT_EQ(renderer.drawn.size(), 2u);
  EXPECT_NE(renderer.drawn[0].texture, kNoTexture);  // the fighter's hand
  EXPECT_EQ(renderer.drawn[1].texture, kNoTexture);  // the fade over it
  EXPECT_FLOAT_EQ(renderer.drawn[0].alphas.front(), 0.5f);
}

// A preview dressed again drops its old atlas: the texture made from it goes once the release is asked for,
// and a texture still shown stays. With the texture overridden, packed regions draw from the override.
TEST_F(SkeletonRenderSystemTest, ReleasesTheTexturesOfAtlasesNothingShows) {
  auto& graphic = Preview();
  const int hand = graphic.GetSkeleton().FindSlotIndex("hand");
  const auto dress = [&](int size) {
    auto page = std::make_shared<const Pixels>(size, size);
    auto region = std::static_pointer_cast<RegionAttachment>(data->defaultSkin->GetAttachment(hand, "open")->Copy());
    region->page = page;
    auto skin = std::make_shared<Skin>("repacked skin");
    skin->SetAttachment(hand, "open", region);
    graphic.GetSkeleton().SetSkin(skin);
    graphic.OverrideTexture(page);
    engine.Frame(1 / 60.0f);
    return renderer.drawn.back().texture;
  };
  const TextureId first = dress(8);
  EXPECT_EQ(renderer.TextureSize(first), Vector2(8, 8));
  system.ReleaseUnusedAtlases();
  EXPECT_TRUE(renderer.destroyed.empty());

  const TextureId second = dress(16);
  EXPECT_EQ(renderer.TextureSize(second), Vector2(16, 16));
  system.ReleaseUnusedAtlases();
  EXPECT_EQ(renderer.destroyed, std::vector<TextureId>{first});
}

TEST_F(SkeletonRenderSystemTest, AnOverriddenTextureReplacesThePackedPagesOnly) {
  auto& graphic = Preview();
  const int hand = graphic.GetSkeleton().FindSlotIndex("hand");
  auto region = std::static_pointer_cast<RegionAttachment>(data->defaultSkin->GetAttachment(hand, "open")->Copy());
  region->page = std::make_shared<const Pixels>(4, 4);
  auto skin = std::make_shared<Skin>("repacked skin");
  skin->SetAttachment(hand, "open", region);
  graphic.GetSkeleton().SetSkin(skin);
  graphic.OverrideTexture(std::make_shared<const Pixels>(32, 32));
  engine.Frame(1 / 60.0f);
  ASSERT_EQ(renderer.drawn.size(), 1u);
  EXPECT_EQ(renderer.TextureSize(renderer.drawn[0].texture), Vector2(32, 32));

  graphic.GetSkeleton().SetSkin(data->defaultSkin);  // a file picture keeps its own texture
  engine.Frame(1 / 60.0f);
  EXPECT_EQ(renderer.loaded, std::vector<std::string>{"art/hand_open.svg"});
}

}  // namespace
}  // namespace engine
