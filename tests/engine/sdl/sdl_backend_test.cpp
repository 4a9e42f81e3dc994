#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL_mixer.h>

#include "app/scoped_variable.hpp"
#include "engine/core/log.hpp"
#include "engine/sdl/sdl_audio_device.hpp"
#include "engine/sdl/sdl_font_rasterizer.hpp"
#include "engine/sdl/sdl_offscreen.hpp"
#include "engine/sdl/sdl_picture_loader.hpp"
#include "engine/sdl/sdl_svg_raster.hpp"

namespace engine {
namespace {

// Named per process: another checkout's tests may run at the same moment.
std::filesystem::path TempFile(const char* name) {
  return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
}

// A quad over a canvas rectangle with the whole texture on it.
void DrawQuad(SdlRenderer& renderer, Vector2 from, Vector2 to, Color color, TextureId texture = kNoTexture) {
  const std::array<Vertex, 4> quad{{{{from.x, from.y}, {0, 0}, color},
                                    {{to.x, from.y}, {1, 0}, color},
                                    {{to.x, to.y}, {1, 1}, color},
                                    {{from.x, to.y}, {0, 1}, color}}};
  const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
  renderer.Draw({DrawSpace::Canvas, 0, texture, quad, indices});
}

// What the offscreen's last frame drew, read back through a PNG file.
std::optional<Pixels> Drawn(const SdlOffscreen& offscreen, const char* name) {
  const auto path = TempFile(name);
  if (!offscreen.SavePng(path.string())) return std::nullopt;
  auto pixels = SdlPictureLoader().Load(path.string());
  std::filesystem::remove(path);
  return pixels;
}

TEST(SdlOffscreenTest, DrawsCanvasAndWorldBatchesAndReadsTheSavedPictureBack) {
  auto offscreen = SdlOffscreen::Create(640, 360);  // half the canvas: everything is drawn at scale 0.5
  ASSERT_NE(offscreen, nullptr);
  SdlRenderer& renderer = offscreen->renderer();
  renderer.SetBackground(Color::Black());
  renderer.BeginFrame();
  DrawQuad(renderer, {0, 0}, {200, 200}, {1, 0, 0, 1});
  const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
  const Color green{0, 1, 0, 1};
  Camera camera;  // 10 units high around the origin
  renderer.SetCamera(camera);
  const std::array<Vertex, 4> world{
      {{{-1, 1}, {}, green}, {{1, 1}, {}, green}, {{1, -1}, {}, green}, {{-1, -1}, {}, green}}};
  renderer.Draw({DrawSpace::World, 0, kNoTexture, world, indices});
  renderer.EndFrame();
  const auto pixels = Drawn(*offscreen, "hoopduel_offscreen_test.png");
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 640);
  EXPECT_EQ(pixels->height, 360);
  EXPECT_EQ(pixels->At(50, 50), 0xff0000ffu);    // inside the canvas quad (0..100 output pixels)
  EXPECT_EQ(pixels->At(320, 180), 0x00ff00ffu);  // the world square around the camera's centre
  EXPECT_EQ(pixels->At(600, 340), 0x000000ffu);
}

TEST(SdlOffscreenTest, OnlyTrianglesTransparentAtEveryCornerAreLeftOut) {
  auto offscreen = SdlOffscreen::Create(128, 72);  // a tenth of the canvas
  ASSERT_NE(offscreen, nullptr);
  SdlRenderer& renderer = offscreen->renderer();
  renderer.SetBackground(Color::Black());
  renderer.BeginFrame();
  DrawQuad(renderer, {0, 0}, {640, 720}, {1, 1, 1, 0});  // invisible: the left half stays black
  const Color clear{1, 1, 1, 0}, white{1, 1, 1, 1}, red{1, 0, 0, 1};
  // One batch: a quad transparent on one side only, then a hidden one, then an opaque one.
  const std::array<Vertex, 12> quads{{{{640, 0}, {}, clear},
                                      {{1280, 0}, {}, white},
                                      {{1280, 360}, {}, white},
                                      {{640, 360}, {}, clear},
                                      {{640, 360}, {}, clear},
                                      {{1280, 360}, {}, clear},
                                      {{1280, 720}, {}, clear},
                                      {{640, 720}, {}, clear},
                                      {{960, 360}, {}, red},
                                      {{1280, 360}, {}, red},
                                      {{1280, 720}, {}, red},
                                      {{960, 720}, {}, red}}};
  const std::array<int, 18> indices{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11};
  renderer.Draw({DrawSpace::Canvas, 0, kNoTexture, quads, indices});
  renderer.EndFrame();
  const auto pixels = Drawn(*offscreen, "hoopduel_transparent_test.png");
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->At(30, 36), 0x000000ffu);
  EXPECT_NE(pixels->At(125, 18), 0x000000ffu);  // the opaque edge of the fading quad shows
  EXPECT_EQ(pixels->At(80, 54), 0x000000ffu);
  EXPECT_EQ(pixels->At(120, 54), 0xff0000ffu);  // drawn after the hidden quad in the same batch
}

// One frame of a small arena: a picture over the whole view and a half-transparent board (still layers), a
// pictured ball moving over them, a pictured square drawn after the ball that can be left out, a text on the
// canvas that changes, and a veil over part of the canvas that can be taken away.
struct ArenaFrame {
  Camera camera{};
  Color tint = Color::White();
  float ball = 0;
  int text = 0;
  bool square = true, veil = true;
};

// A renderer on an output of its own with the arena's pictures; the text's picture is made anew when it changes,
// as a text that changes is.
class Arena {
 public:
  Arena(int width, int height, const Pixels& art) : offscreen_(SdlOffscreen::Create(width, height)) {
    if (offscreen_) art_ = renderer().CreateTexture(art);
  }
  bool Ready() const { return offscreen_ != nullptr; }
  SdlRenderer& renderer() { return offscreen_->renderer(); }
  std::optional<Pixels> Drawn(const char* name) const { return engine::Drawn(*offscreen_, name); }

  void Draw(const ArenaFrame& frame, bool still) {
    const auto quad = [](Vector2 from, Vector2 to, Color color) {
      return std::array<Vertex, 4>{{{{from.x, to.y}, {0, 0}, color},
                                    {{to.x, to.y}, {1, 0}, color},
                                    {{to.x, from.y}, {1, 1}, color},
                                    {{from.x, from.y}, {0, 1}, color}}};
    };
    if (frame.text != textShown_ || text_ == kNoTexture) {
      renderer().DestroyTexture(text_);
      text_ = renderer().CreateTexture(
          Pixels(5 + frame.text, 3, 0x40ffffc0u + static_cast<std::uint32_t>(frame.text) * 0x30000000u));
      textShown_ = frame.text;
    }
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    const auto background = quad({-9.3f, -5.2f}, {9.1f, 5.4f}, frame.tint);
    const auto board = quad({1.3f, 0.2f}, {4.1f, 3.7f}, {1, 1, 1, 0.5f});
    const auto ball = quad({frame.ball - 1, -1}, {frame.ball + 1, 1}, {1, 1, 0, 1});
    const auto square = quad({3.2f, 1.1f}, {5.3f, 2.4f}, {0, 1, 0, 1});
    SdlRenderer& r = renderer();
    r.BeginFrame();
    r.SetCamera(frame.camera);
    r.Draw({DrawSpace::World, -100, art_, background, indices, still});
    r.Draw({DrawSpace::World, -90, art_, board, indices, still});
    r.Draw({DrawSpace::World, 1, art_, ball, indices});
    if (frame.square) r.Draw({DrawSpace::World, 5, art_, square, indices, still});
    DrawQuad(r, {610.5f, 330.25f}, {790.5f, 400.75f}, Color::White(), text_);
    if (frame.veil) DrawQuad(r, {0, 0}, {500, 300}, {0, 0, 0.5f, 0.4f});
    r.EndFrame();
  }

 private:
  std::unique_ptr<SdlOffscreen> offscreen_;
  TextureId art_ = kNoTexture, text_ = kNoTexture;
  int textShown_ = 0;
};

// A renderer draws each frame over the last one's pixels, only where they differ (or all of it when most of it
// does), with the still layers kept in a texture; another draws each frame whole on a cleared output, its still
// layers drawn anew. Both must show the same pixels, and the first must draw nothing when nothing changed.
TEST(SdlOffscreenTest, FramesDrawnOverTheLastOneShowTheSamePixelsAsFramesDrawnWhole) {
  Pixels art(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      art.At(x, y) = static_cast<std::uint32_t>(x * 16) << 24 | static_cast<std::uint32_t>(y * 16) << 16 | 0x4000u |
                     static_cast<std::uint32_t>(128 + x * 8);
  Camera moved;
  moved.center = {0.7f, -0.3f};
  const Color pink{1, 0.6f, 0.6f, 1};
  enum class Redrawn { Whole, Part, Nothing };
  struct Step {
    ArenaFrame frame;
    Redrawn drawn;
  };
  const Step steps[] = {
      {{}, Redrawn::Whole},
      {{}, Redrawn::Nothing},                                       // the still layers go into their texture
      {{.ball = 0.37f}, Redrawn::Part},                             // a fraction of a pixel
      {{.ball = 2.5f}, Redrawn::Part},                              // across the square's picture
      {{.ball = 2.5f, .text = 3}, Redrawn::Part},                   // the text changed
      {{.ball = 2.5f, .text = 3, .square = false}, Redrawn::Part},  // left out
      {{.ball = 2.5f, .text = 3}, Redrawn::Part},                   // and back
      {{.ball = -3.1f, .text = 4, .veil = false}, Redrawn::Part},   // the veil taken away
      {{moved}, Redrawn::Whole},
      {{moved}, Redrawn::Nothing},
      {{moved, pink}, Redrawn::Whole},
      {{moved, pink, 1.2f}, Redrawn::Part},
      {{}, Redrawn::Whole},
  };
  // The play area filling the output, and one with bars beside it at a fraction of a pixel.
  for (const auto& [w, h] : {std::pair{320, 180}, std::pair{301, 200}}) {
    SCOPED_TRACE(w);
    Arena drawnOver(w, h, art), drawnWhole(w, h, art);
    ASSERT_TRUE(drawnOver.Ready() && drawnWhole.Ready());
    const long long playArea = static_cast<long long>(w) * std::min(h, w * 9 / 16);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
      SCOPED_TRACE(i);
      drawnOver.Draw(steps[i].frame, true);
      drawnWhole.renderer().ClearAndPresent();
      drawnWhole.Draw(steps[i].frame, false);
      const auto over = drawnOver.Drawn("hoopduel_over.png"), whole = drawnWhole.Drawn("hoopduel_whole.png");
      ASSERT_TRUE(over && whole);
      EXPECT_EQ(over->rgba, whole->rgba);
      const long long drawn = drawnOver.renderer().DrawnPixels();
      switch (steps[i].drawn) {
        case Redrawn::Whole: EXPECT_GE(drawn, playArea); break;
        case Redrawn::Part: EXPECT_TRUE(drawn > 0 && drawn * 2 <= playArea) << drawn; break;
        case Redrawn::Nothing: EXPECT_EQ(drawn, 0); break;
      }
    }
  }
}

// One frame of a single colour over the whole canvas, drawn and shown; what the output shows then, at its centre.
std::uint32_t ShowFrame(SdlOffscreen& offscreen, Color color, const char* name) {
  SdlRenderer& renderer = offscreen.renderer();
  renderer.BeginFrame();
  DrawQuad(renderer, {0, 0}, {1280, 720}, color);
  renderer.EndFrame();
  const auto pixels = Drawn(offscreen, name);
  return pixels ? pixels->At(32, 18) : 0;
}

TEST(SdlOffscreenTest, AHeldPictureShowsTheFrameItHeldUntilReleased) {
  auto offscreen = SdlOffscreen::Create(64, 36);
  ASSERT_NE(offscreen, nullptr);
  SdlRenderer& renderer = offscreen->renderer();
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  EXPECT_EQ(ShowFrame(*offscreen, red, "hoopduel_hold_0.png"), 0xff0000ffu);
  renderer.HoldPicture(true);
  EXPECT_TRUE(renderer.WantsPicture());
  EXPECT_EQ(ShowFrame(*offscreen, green, "hoopduel_hold_1.png"), 0x00ff00ffu);  // the frame it holds
  EXPECT_FALSE(renderer.WantsPicture());
  EXPECT_EQ(ShowFrame(*offscreen, blue, "hoopduel_hold_2.png"), 0x00ff00ffu);
  renderer.HoldPicture(false);
  EXPECT_EQ(ShowFrame(*offscreen, blue, "hoopduel_hold_3.png"), 0x0000ffffu);
}

TEST(SdlOffscreenTest, AHeldBatchWhoseTextureIsGoneIsLeftOutNotDrawnFlat) {
  auto offscreen = SdlOffscreen::Create(64, 36);
  ASSERT_NE(offscreen, nullptr);
  SdlRenderer& renderer = offscreen->renderer();
  renderer.SetBackground(Color::Black());
  const TextureId text = renderer.CreateTexture(Pixels(4, 4, 0xffffffffu));
  renderer.HoldPicture(true);
  renderer.BeginFrame();
  DrawQuad(renderer, {0, 0}, {1280, 720}, {1, 0, 0, 1}, text);
  renderer.EndFrame();
  renderer.DestroyTexture(text);  // the text changed while the picture is held
  EXPECT_EQ(ShowFrame(*offscreen, {0, 1, 0, 1}, "hoopduel_hold_gone.png"), 0x000000ffu);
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

// A loaded picture is only named until it is first measured or drawn: a screen that is never shown reads nothing.
TEST(SdlOffscreenTest, APictureIsReadAtItsFirstUse) {
  const auto svg = TempFile("hoopduel_first_use_test.svg");
  const auto write = [&](int width) {
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << width << R"(" height="10"/>)";
  };
  write(20);
  auto offscreen = SdlOffscreen::Create(64, 64);
  ASSERT_NE(offscreen, nullptr);
  SdlRenderer& renderer = offscreen->renderer();
  const TextureId picture = renderer.LoadTexture(svg.string());
  ASSERT_NE(picture, kNoTexture);
  write(30);  // changed before anything asked for it: the first use reads what is there then
  EXPECT_EQ(renderer.TextureSize(picture), (Vector2{30, 10}));
  write(40);  // read once
  EXPECT_EQ(renderer.TextureSize(picture), (Vector2{30, 10}));
  std::filesystem::remove(svg);
}

TEST(SvgDetailTest, FollowsTheOutputAndTheFullscreenDisplayWithinLimits) {
  struct Case {
    Vector2 output, desktop;
    int detail;
  };
  const Case cases[] = {
      {{1280, 720}, {}, 1},             // headless, the canvas's own size
      {{1281, 721}, {1280, 720}, 1},    // a window's rounding asks for no more
      {{2560, 1440}, {}, 2},            // a HiDPI window
      {{1280, 720}, {1920, 1080}, 2},   // small now, 1.5 times larger fullscreen
      {{1000, 2000}, {}, 1},            // tall: the width limits the picture
      {{3840, 2160}, {7680, 4320}, 3},  // never more than three times
      {{}, {}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SvgDetail(c.output, c.desktop), c.detail) << c.output.x << "x" << c.output.y;
}

TEST(SdlOffscreenTest, SvgArtStaysSharpOnALargeOutputAndKeepsItsOwnSize) {
  const auto svg = TempFile("hoopduel_detail_test.svg");
  std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                     << R"(<rect width="20" height="10" fill="#ff0000"/>)"
                     << R"(<rect x="10" width="0.5" height="10" fill="#0000ff"/></svg>)";
  auto offscreen = SdlOffscreen::Create(2560, 1440);  // twice the canvas, as on a HiDPI screen
  ASSERT_NE(offscreen, nullptr);
  SdlRenderer& renderer = offscreen->renderer();
  const TextureId art = renderer.LoadTexture(svg.string());
  EXPECT_EQ(renderer.TextureSize(art), (Vector2{20, 10})) << "layouts see the picture's own size";
  renderer.BeginFrame();
  DrawQuad(renderer, {0, 0}, {20, 10}, Color::White(), art);
  renderer.EndFrame();
  const auto pixels = Drawn(*offscreen, "hoopduel_detail_test.png");
  ASSERT_TRUE(pixels);
  // A stripe half a picture pixel wide: drawn at its own size it would smear into two purple output pixels.
  EXPECT_EQ(pixels->At(19, 10), 0xff0000ffu);
  EXPECT_EQ(pixels->At(20, 10), 0x0000ffffu);
  EXPECT_EQ(pixels->At(21, 10), 0xff0000ffu);
  std::filesystem::remove(svg);
}

// A flat picture 20×10 in one colour; `shapes` more rectangles under it make the file as heavy as a busy drawing.
void WriteFlatSvg(const std::filesystem::path& path, const char* colour, int shapes = 0, double opacity = 1) {
  std::ofstream svg(path);
  svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)";
  for (int i = 0; i < shapes; ++i) svg << R"(<rect width="1" height="1" fill="#00ff00" opacity=")" << opacity << R"("/>)";
  svg << R"(<rect width="20" height="10" fill=")" << colour << R"(" opacity=")" << opacity << R"("/></svg>)";
}

// The colour a renderer on an output of `width`×`height` pixels shows at the middle of the picture at `path`, each
// channel taken to its nearer end: a JPEG copy gives a flat colour back a step or two off.
Uint32 MiddleOfPicture(const std::filesystem::path& path, int width, int height) {
  auto offscreen = SdlOffscreen::Create(width, height);
  if (!offscreen) return 0;
  SdlRenderer& renderer = offscreen->renderer();
  const TextureId picture = renderer.LoadTexture(path.string());
  EXPECT_EQ(renderer.TextureSize(picture), (Vector2{20, 10})) << "measured by its SVG, whatever its pixels";
  renderer.BeginFrame();
  DrawQuad(renderer, {0, 0}, {20, 10}, Color::White(), picture);
  renderer.EndFrame();
  const auto pixels = Drawn(*offscreen, "hoopduel_drawn_ahead.png");
  if (!pixels) return 0;
  const Uint32 colour = pixels->At(5 * width / 1280, 5 * height / 720);
  Uint32 nearest = 0;
  for (int shift = 0; shift < 32; shift += 8) nearest |= ((colour >> shift & 0xff) >= 0x80 ? 0xffu : 0u) << shift;
  return nearest;
}

// The browser build draws its heaviest pictures ahead into art/drawn; the renderer takes such a copy as it is
// where it is fine enough for the screen, and draws the SVG where it is not.
TEST(SdlOffscreenTest, HeavyPicturesDrawnAheadServeScreensTheyAreFineEnoughFor) {
  const auto art = TempFile("hoopduel_drawn_ahead");
  std::filesystem::create_directories(art / "drawn");
  std::ofstream(art / "drawn" / "gone.png") << "a copy of a picture since made lighter";
  WriteFlatSvg(art / "heavy.svg", "#ff0000", 200);
  WriteFlatSvg(art / "light.svg", "#0000ff");
  WriteFlatSvg(art / "veiled.svg", "#0000ff", 200, 0.5);  // see-through, which JPEG cannot keep
  const auto fine = DrawHeavyPictures(art, art / "drawn", {1, 2}, 4096);
  ASSERT_TRUE(fine);
  const auto drawn = art / "drawn";
  ASSERT_EQ(*fine, (std::vector<std::filesystem::path>{drawn / "heavy.1x.jpg", drawn / "heavy.2x.jpg",
                                                        drawn / "veiled.1x.png", drawn / "veiled.2x.png"}));
  EXPECT_FALSE(std::filesystem::exists(drawn / "gone.png"));
  const auto copy = SdlPictureLoader().Load(fine->at(1).string());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->width, 40);
  EXPECT_EQ(copy->height, 20);
  // Each screen takes the coarsest copy fine enough for it, told apart here by painting them over.
  WriteFlatSvg(art / "white.svg", "#ffffff");
  ASSERT_TRUE(RasterizeSvgToPng((art / "white.svg").string(), 20, 10, (drawn / "heavy.1x.jpg").string()));
  EXPECT_EQ(MiddleOfPicture(art / "heavy.svg", 1280, 720), 0xffffffffu);
  EXPECT_EQ(MiddleOfPicture(art / "heavy.svg", 2560, 1440), 0xff0000ffu);

  ASSERT_TRUE(DrawHeavyPictures(art, art / "drawn", {1}, 4096));
  WriteFlatSvg(art / "heavy.svg", "#00ff00", 200);  // changed since: where the copy serves, it is what shows
  EXPECT_EQ(MiddleOfPicture(art / "heavy.svg", 1280, 720), 0xff0000ffu);
  EXPECT_EQ(MiddleOfPicture(art / "heavy.svg", 2560, 1440), 0x00ff00ffu) << "too coarse for twice the canvas";
  EXPECT_EQ(MiddleOfPicture(art / "light.svg", 1280, 720), 0x0000ffffu);
  const Uint32 veiled = MiddleOfPicture(art / "veiled.svg", 1280, 720);
  WriteFlatSvg(art / "veiled.svg", "#ff0000", 200, 0.5);
  EXPECT_EQ(MiddleOfPicture(art / "veiled.svg", 1280, 720), veiled) << "its PNG copy serves as well";
  std::filesystem::remove_all(art);
}

TEST(SdlOffscreenTest, DrawingAheadFailsOnAMissingFolderOrAPictureWithoutASize) {
  const auto art = TempFile("hoopduel_drawn_ahead_fails");
  const log::Capture quiet;
  EXPECT_FALSE(DrawHeavyPictures(art, art / "drawn", {1}, 1)) << "no such folder";
  std::filesystem::create_directories(art);
  std::ofstream(art / "sizeless.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="4" height="4"/></svg>)";
  EXPECT_FALSE(DrawHeavyPictures(art, art / "drawn", {1}, 1));
  std::filesystem::remove_all(art);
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
  const hoopduel::testing::ScopedVariable driver("SDL_AUDIODRIVER", "no-such-driver");
  log::Capture lines;
  EXPECT_EQ(SdlAudioDevice::Open(), nullptr);
  EXPECT_EQ(lines.Lines().size(), 1u);
  EXPECT_TRUE(lines.Contains("playing silently"));
}

// The game's music through the mixer with no sound card (SDL's dummy output): streamed, paused, resumed, stopped,
// and a second start of it takes over from the first.
TEST(SdlAudioDeviceTest, MusicIsStreamedPausedResumedAndStopped) {
  const hoopduel::testing::ScopedVariable driver("SDL_AUDIODRIVER", "dummy");
  {
    auto device = SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    const ClipHandle music = device->LoadStream(std::string(HOOPDUEL_ASSET_DIR) + "/sounds/BG.ogg");
    ASSERT_NE(music, 0);
    const VoiceId first = device->Start(music, 1, true);
    ASSERT_NE(first, 0);
    EXPECT_TRUE(Mix_PlayingMusic());
    device->Pause(first);
    EXPECT_TRUE(Mix_PausedMusic());
    device->Resume(first);
    EXPECT_FALSE(Mix_PausedMusic());
    const VoiceId second = device->Start(music, 1, true);
    device->Stop(first);  // no longer the music's voice: stopping it leaves the second playing
    EXPECT_TRUE(Mix_PlayingMusic());
    device->Stop(second);
    EXPECT_FALSE(Mix_PlayingMusic());
    log::Capture lines;
    EXPECT_EQ(device->LoadStream("/no/such/music.ogg"), 0);
    EXPECT_TRUE(lines.Contains("music.ogg"));
  }
}

// Clips are decoded when first played or a frame at a time, never while they load: a missing file is refused at
// once, a file the mixer cannot decode plays nothing and says so when its turn comes, a good one plays either way.
TEST(SdlAudioDeviceTest, ClipsAreDecodedWhenFirstPlayedOrOneAFrame) {
  const hoopduel::testing::ScopedVariable driver("SDL_AUDIODRIVER", "dummy");
  const std::string sound = std::string(HOOPDUEL_ASSET_DIR) + "/sounds/Press.wav";
  const std::filesystem::path garbled = TempFile("garbled.wav");
  std::ofstream(garbled) << "not a sound";
  {
    auto device = SdlAudioDevice::Open();
    ASSERT_NE(device, nullptr);
    log::Capture lines;
    EXPECT_EQ(device->LoadClip("/no/such/clip.wav"), 0);
    EXPECT_TRUE(lines.Contains("/no/such/clip.wav"));
    const ClipHandle bad = device->LoadClip(garbled.string());
    const ClipHandle playedFirst = device->LoadClip(sound);
    const ClipHandle decodedFirst = device->LoadClip(sound);
    ASSERT_NE(bad, 0);
    EXPECT_FALSE(lines.Contains("garbled.wav"));
    EXPECT_NE(device->Start(playedFirst, 1, false), 0);
    device->DecodeNextClip();  // the garbled one, told now
    EXPECT_TRUE(lines.Contains("garbled.wav"));
    EXPECT_EQ(device->Start(bad, 1, false), 0);
    device->DecodeNextClip();
    EXPECT_NE(device->Start(decodedFirst, 1, false), 0);
    device->DecodeNextClip();  // none left: nothing happens
  }
  std::filesystem::remove(garbled);
}

}  // namespace
}  // namespace engine
