#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/sdl/sdl_audio_device.hpp"
#include "engine/sdl/sdl_font_rasterizer.hpp"
#include "engine/sdl/sdl_offscreen.hpp"
#include "engine/sdl/sdl_picture_loader.hpp"

namespace engine {
namespace {

std::filesystem::path TempPng(const char* name) { return std::filesystem::temp_directory_path() / name; }

TEST(SdlOffscreenTest, DrawsCanvasAndWorldBatchesAndReadsTheSavedPictureBack) {
  auto offscreen = SdlOffscreen::Create(640, 360);  // half the canvas: everything is drawn at scale 0.5
  ASSERT_NE(offscreen, nullptr);
  SdlRenderer& renderer = offscreen->renderer();
  renderer.SetBackground(Color::Black());
  renderer.BeginFrame();
  const Color red{1, 0, 0, 1};
  const std::array<Vertex, 4> quad{
      {{{0, 0}, {}, red}, {{200, 0}, {}, red}, {{200, 200}, {}, red}, {{0, 200}, {}, red}}};
  const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
  renderer.Draw({DrawSpace::Canvas, 0, kNoTexture, quad, indices});
  const Color green{0, 1, 0, 1};
  Camera camera;  // 10 units high around the origin
  renderer.SetCamera(camera);
  const std::array<Vertex, 4> world{
      {{{-1, 1}, {}, green}, {{1, 1}, {}, green}, {{1, -1}, {}, green}, {{-1, -1}, {}, green}}};
  renderer.Draw({DrawSpace::World, 0, kNoTexture, world, indices});
  renderer.EndFrame();
  const auto path = TempPng("hoopduel_offscreen_test.png");
  ASSERT_TRUE(offscreen->SavePng(path.string()));

  const auto pixels = SdlPictureLoader().Load(path.string());
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 640);
  EXPECT_EQ(pixels->height, 360);
  EXPECT_EQ(pixels->At(50, 50), 0xff0000ffu);    // inside the canvas quad (0..100 output pixels)
  EXPECT_EQ(pixels->At(320, 180), 0x00ff00ffu);  // the world square around the camera's centre
  EXPECT_EQ(pixels->At(600, 340), 0x000000ffu);
  std::filesystem::remove(path);
}

TEST(SdlOffscreenTest, TexturesKeepTheirSizeUntilDestroyed) {
  auto offscreen = SdlOffscreen::Create(64, 64);
  ASSERT_NE(offscreen, nullptr);
  SdlRenderer& renderer = offscreen->renderer();
  const TextureId texture = renderer.CreateTexture(Pixels(12, 7, 0xffffffffu));
  EXPECT_EQ(renderer.TextureSize(texture), (Vector2{12, 7}));
  renderer.DestroyTexture(texture);
  EXPECT_EQ(renderer.TextureSize(texture), (Vector2{}));
  EXPECT_EQ(renderer.LoadTexture("/no/such/picture.png"), kNoTexture);
}

TEST(SdlFontRasterizerTest, DrawsWhiteTextWhoseSizeFollowsThePixelSize) {
  SdlFontRasterizer fonts;
  const Pixels small = fonts.Rasterize("Hoop", 20, false, LineAlign::Left);
  const Pixels big = fonts.Rasterize("Hoop", 40, true, LineAlign::Left);
  const Pixels twoLines = fonts.Rasterize("Hoop\nDuel", 20, false, LineAlign::Center);
  ASSERT_FALSE(small.Empty());
  EXPECT_GT(big.width, small.width);
  EXPECT_GT(twoLines.height, small.height * 3 / 2);
  EXPECT_TRUE(std::any_of(small.rgba.begin(), small.rgba.end(), [](std::uint32_t p) { return p == 0xffffffffu; }));
  EXPECT_TRUE(fonts.Rasterize("", 20, false, LineAlign::Left).Empty());
}

TEST(SdlFontRasterizerTest, AMissingFontGivesNoPixelsRatherThanFailing) {
  SdlFontRasterizer fonts("/no/such/font.ttf", "/no/such/font.ttf");
  EXPECT_TRUE(fonts.Rasterize("Hoop", 20, false, LineAlign::Left).Empty());
}

TEST(SdlAudioDeviceTest, NoAudioDeviceMeansSilenceWithOneWarning) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string kept = before ? before : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  log::Capture lines;
  EXPECT_EQ(SdlAudioDevice::Open(), nullptr);
  EXPECT_EQ(lines.Lines().size(), 1u);
  EXPECT_TRUE(lines.Contains("playing silently"));
  if (before) ::setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
  else ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine
