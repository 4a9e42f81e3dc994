/*
 * Checks that Camera maps world points to screen pixels and back, and that the two directions undo
 * each other.
 */
#include "engine/render/camera.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Camera, MapsTheViewRectangleOntoTheScreenBothWays) {
  const Camera camera{{2, 1}, 10, 16.0f / 9};
  const Vector2 screen{1280, 720};
  EXPECT_FLOAT_EQ(camera.WorldWidth(), 160.0f / 9);
  EXPECT_EQ(camera.WorldToScreen({2, 1}, screen), (Vector2{640, 360}));
  const Vector2 topLeft = camera.ScreenToWorld({0, 0}, screen);  // y is up in the world, down on the screen
  EXPECT_NEAR(topLeft.x, 2 - camera.WorldWidth() / 2, 1e-4f);
  // The view is 10 units high and centred on y = 1, so its top edge lies at 6.
  EXPECT_NEAR(topLeft.y, 1 + 5, 1e-4f);
  for (const Vector2 p : {Vector2{-3, 4}, Vector2{7.5f, -2}}) {
    const Vector2 back = camera.ScreenToWorld(camera.WorldToScreen(p, {800, 450}), {800, 450});
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
  }
}

}  // namespace
}  // namespace engine
