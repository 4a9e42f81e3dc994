// SdlRenderer: the Renderer over an SDL_Renderer (a window's, or a software one drawing onto a surface for
// screenshots). It collects a frame's batches, then draws the world through the camera and the canvas through
// the letterbox with SDL_RenderGeometry; pictures (SVG, PNG) come in through SDL2_image at their first use (a
// screen never shown costs nothing), SVG art drawn as finely as the screen needs. The still layers at the back of
// the world are kept drawn in a texture of the output's size while they and the camera hold still. A software
// renderer's output keeps its pixels from one frame to the next: there only the regions where the frame differs
// from the one before are drawn again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/frame_batches.hpp"
#include "engine/render/letterbox.hpp"
#include "engine/render/renderer.hpp"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// How many times finer than its own size SVG art is drawn so that it stays sharp: enough for the output now
// (`output` pixels) and for fullscreen on the window's display (`desktop` pixels), 1 to 3.
int SvgDetail(Vector2 output, Vector2 desktop);

class SdlRenderer final : public Renderer {
 public:
  // `renderer` is not owned. `surfaceFormat` is the pixel format of the surface a software renderer draws onto
  // (0: the window's).
  explicit SdlRenderer(SDL_Renderer* renderer, std::uint32_t surfaceFormat = 0);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  TextureId CreateTexture(const Pixels& pixels) override;
  TextureId LoadTexture(const std::string& path) override;
  Vector2 TextureSize(TextureId texture) const override;
  void DestroyTexture(TextureId texture) override;
  float CanvasScale() const override { return letterbox_.scale; }
  void SetCamera(const Camera& camera) override { camera_ = camera; }
  void Draw(const TriangleBatch& batch) override { frame_.Add(batch); }
  void BeginFrame() override;
  void EndFrame() override;
  void HoldPicture(bool held) override;
  bool WantsPicture() const override { return held_ && !holding_; }

  // The colour of the 16:9 play area behind everything (the bars outside it stay black).
  void SetBackground(Color color) { background_ = color; }
  // The least a frame can cost: the target cleared and presented, nothing filled or drawn (what the benchmarks
  // measure a frame against). The next frame is drawn whole.
  void ClearAndPresent();
  // The output no longer shows the last frame (a window's surface made anew): the next frame is drawn whole.
  void ForgetOutput() { outputKept_ = false; }
  // How many output pixels the last frame drew: the play area when drawn whole, else the regions that changed.
  long long DrawnPixels() const { return drawnPixels_; }

 private:
  struct Texture {
    SDL_Texture* texture;
    Vector2 size;
    std::string picture;  // the file still to be read, until its first use
  };
  TextureId Adopt(SDL_Texture* texture);
  // The texture, its picture read first if it has not been yet; null when there is none.
  const Texture* Ready(TextureId id) const;
  SDL_Texture* ReadPicture(const std::string& path, Vector2& size) const;
  // This frame's batches as SDL draws them, into lists_->now.
  void List(const FrameBatches& frame, const Camera& camera);
  // How many of the frame's leading still batches the kept texture shows, drawing them into it first when they
  // held still since the last frame but are not in it yet (0: draw them directly).
  std::size_t KeptLayers(bool sameOutput, const SDL_Rect& play, int width, int height);
  bool RedrawBackdrop(const SDL_Rect& play, int width, int height, std::size_t layers);
  std::uint32_t BackdropFormat() const;
  // Draws the frame inside `region`: the kept texture of its first `kept` batches or the play area's colour,
  // then the batches that reach into it.
  void DrawRegion(const SDL_Rect& region, std::size_t kept);
  void FillBackground(const SDL_Rect& rect);
  void ClearBars(const SDL_Rect& play, int width, int height);

  // The texture of the output's size that holds the still layers drawn once `drawn` is set.
  struct Backdrop {
    SDL_Texture* texture = nullptr;
    bool drawn = false;
  };
  struct Lists;  // this frame and the last as SDL draws them

  SDL_Renderer* renderer_;
  std::uint32_t surfaceFormat_;
  mutable std::unordered_map<TextureId, Texture> textures_;  // a picture is read when first measured or drawn
  TextureId nextTexture_ = 1;
  FrameBatches frame_;
  Camera camera_;
  bool held_ = false, holding_ = false;
  FrameBatches heldFrame_;  // the frame a hold shows, with its camera
  Camera heldCamera_;
  Letterbox letterbox_;
  Color background_{0.1f, 0.1f, 0.12f, 1};
  Backdrop backdrop_;
  std::unique_ptr<Lists> lists_;
  bool software_;
  bool outputKept_ = false;  // the output shows the last frame: a software renderer's keeps its pixels
  long long drawnPixels_ = 0;
};

}  // namespace engine
