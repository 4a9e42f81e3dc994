/*
 * Checks the path from sprites to draw order without a real graphics device. Batches are collected
 * and sorted, the canvas is fitted into outputs of other shapes, and a sprite system draws into a
 * recording renderer that it reaches through the scene's services. The recorded batches pile up
 * from one Render to the next, so the sprite test counts them in total.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/frame_batches.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/recording_renderer.hpp"

namespace engine {
namespace {

TEST(FrameBatchesTest, WorldBatchesDrawBySortingOrderThenCanvasBatchesAsSubmitted) {
  const std::array<Vertex, 3> tri{};
  const std::array<int, 3> idx{0, 1, 2};
  FrameBatches frame;
  frame.Add({DrawSpace::Canvas, 0, 1, tri, idx});
  frame.Add({DrawSpace::World, 5, 2, tri, idx});
  frame.Add({DrawSpace::Canvas, -9, 3, tri, idx});
  frame.Add({DrawSpace::World, -1, 4, tri, idx});
  frame.Add({DrawSpace::World, 5, 5, tri, idx});
  std::vector<TextureId> order;
  for (const auto* b : frame.Ordered()) order.push_back(b->texture);
  // Textures 2 and 5 share sorting order 5 and keep the order they were added in; among canvas
  // batches the order is ignored, so 3 stays behind 1 despite its -9.
  EXPECT_EQ(order, (std::vector<TextureId>{4, 2, 5, 1, 3}));
  EXPECT_EQ(frame.Vertices().size(), 15u);
}

TEST(LetterboxTest, FitsTheCanvasCentredAndMapsPointsBothWays) {
  struct Case {
    Vector2 output;
    Vector2 offset;
    float scale;
  };
  // The canvas is 1280×720 and the smaller ratio sets the scale: 640×600 gives min(0.5, 0.83) =
  // 0.5, so the canvas is 360 high with (600 - 360) / 2 = 120 above it.
  for (const Case& c : {Case{{1280, 720}, {0, 0}, 1}, Case{{2560, 1440}, {0, 0}, 2}, Case{{1920, 720}, {320, 0}, 1},
                        Case{{640, 600}, {0, 120}, 0.5f}}) {
    const Letterbox box = Letterbox::Fit(c.output);
    EXPECT_EQ(box.offset, c.offset);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_EQ(box.ToCanvas(box.ToOutput({100, 50})), (Vector2{100, 50}));
  }
}

TEST(SpriteRendererTest, DrawsAQuadAboutThePivotAndFlipMirrorsTheTexture) {
  testing::RecordingRenderer renderer;
  Scene scene;
  scene.SetService<Renderer>(&renderer);
  GameObject& object = scene.CreateObject("Ball");
  object.transform().SetPosition({2, 1});
  auto& sprite = object.AddComponent<SpriteRenderer>();
  sprite.sprite = renderer.CreateTexture(Pixels(200, 100));
  sprite.sortingOrder = 3;
  SpriteSystem system;
  system.Render(scene);
  ASSERT_EQ(renderer.batches.size(), 1u);
  // Use this reference only before the next Render: Draw appends to the vector, which may move its
  // elements.
  const auto& first = renderer.batches.back();
  ASSERT_EQ(first.vertices.size(), 4u);
  EXPECT_EQ(first.vertices[0].position, (Vector2{1, 1.5f}));  // top-left: 2×1 units at 100 px a unit
  EXPECT_EQ(first.vertices[0].uv, (Vector2{0, 0}));
  EXPECT_EQ(first.info.sortingOrder, 3);

  sprite.flipX = true;
  system.Render(scene);
  EXPECT_EQ(renderer.batches.back().vertices[0].uv, (Vector2{1, 0}));
  object.SetActive(false);
  system.Render(scene);
  EXPECT_EQ(renderer.batches.size(), 2u);
}

}  // namespace
}  // namespace engine
