// SdlRenderer: the Renderer over an SDL_Renderer (a window's, or a software one drawing onto a surface for
// screenshots). It collects a frame's batches, then draws the world through the camera and the canvas through
// the letterbox with SDL_RenderGeometry; pictures (SVG, PNG) come in through SDL2_image at their first use (a
// screen never shown costs nothing), SVG art drawn as finely as the screen needs. The still layers at the back of
// the world are kept drawn in a texture of the output's size while they and the camera hold still.
#pragma once

#include <cstdint>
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
  explicit SdlRenderer(SDL_Renderer* renderer, std::uint32_t surfaceFormat = 0)
      : renderer_(renderer), surfaceFormat_(surfaceFormat) {}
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
  // measure a frame against).
  void ClearAndPresent();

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
  void DrawBatch(const FrameBatches& frame, const Camera& camera, const FrameBatches::Stored& batch);
  // Shows the frame's leading still world batches from the kept texture (`width` × `height`, the output's size),
  // drawing them into it first when they held still since the last frame but are not in it yet; returns how
  // many it showed (0: draw them directly).
  std::size_t ShowBackdrop(const FrameBatches& frame, const Camera& camera,
                           const std::vector<const FrameBatches::Stored*>& order, const SDL_Rect& play, int width,
                           int height);
  bool RedrawBackdrop(const SDL_Rect& play);
  std::uint32_t BackdropFormat() const;

  // The still layers as last seen, and the texture that holds them drawn once `drawn` is set.
  struct Backdrop {
    FrameBatches layers;
    Camera camera;
    Color background;
    int width = 0, height = 0;
    SDL_Texture* texture = nullptr;
    bool drawn = false;
  };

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
};

}  // namespace engine
