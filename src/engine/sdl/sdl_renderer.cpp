#include "engine/sdl/sdl_renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/picture_size.hpp"
#include "engine/sdl/sdl_picture_loader.hpp"

namespace engine {
namespace {

Uint8 Channel(float c) { return static_cast<Uint8>(mathf::Clamp01(c) * 255.0f + 0.5f); }

// The window's display in output pixels (its desktop mode times the window's pixels per point); zero off-window.
Vector2 DesktopPixels(SDL_Renderer* renderer, Vector2 output) {
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  SDL_DisplayMode mode{};
  if (!window || SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode) != 0) return {};
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const float pixelsPerPoint = w > 0 ? output.x / static_cast<float>(w) : 1;
  return Vector2{static_cast<float>(mode.w), static_cast<float>(mode.h)} * pixelsPerPoint;
}

}  // namespace

int SvgDetail(Vector2 output, Vector2 desktop) {
  const float needed = std::max(Letterbox::Fit(output).scale, Letterbox::Fit(desktop).scale);
  // A hair over a whole step (rounding in a window's size) does not ask for the next one.
  return std::clamp(static_cast<int>(std::ceil(needed - 0.02f)), 1, 3);
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

TextureId SdlRenderer::Adopt(SDL_Texture* texture) {
  if (!texture) {
    log::Warn("renderer: cannot make a texture: {}", SDL_GetError());
    return kNoTexture;
  }
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const TextureId id = nextTexture_++;
  textures_[id] = {texture, {static_cast<float>(w), static_cast<float>(h)}, {}};
  return id;
}

TextureId SdlRenderer::CreateTexture(const Pixels& pixels) {
  if (pixels.Empty()) return kNoTexture;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
  if (texture) SDL_UpdateTexture(texture, nullptr, pixels.rgba.data(), pixels.width * 4);
  return Adopt(texture);
}

TextureId SdlRenderer::LoadTexture(const std::string& path) {
  if (const std::string tooLarge = PictureTooLarge(path); !tooLarge.empty()) {
    log::Warn("renderer: not read: {}", tooLarge);
    return kNoTexture;
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    log::Warn("renderer: cannot read the picture {}: no such file", path);
    return kNoTexture;
  }
  const TextureId id = nextTexture_++;
  textures_[id] = {nullptr, {}, path};
  return id;
}

const SdlRenderer::Texture* SdlRenderer::Ready(TextureId id) const {
  const auto it = textures_.find(id);
  if (it == textures_.end()) return nullptr;
  Texture& t = it->second;
  if (!t.picture.empty()) {
    t.texture = ReadPicture(t.picture, t.size);
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    t.picture.clear();
  }
  return &t;
}

// The picture's pixels as a texture, and its own size whatever the detail it was drawn at.
SDL_Texture* SdlRenderer::ReadPicture(const std::string& path, Vector2& size) const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const Vector2 output{static_cast<float>(w), static_cast<float>(h)};
  const PictureToDraw picture = ReadPictureToDraw(path, SvgDetail(output, DesktopPixels(renderer_, output)));
  if (!picture.pixels) return nullptr;
  size = picture.size;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture.pixels.get());
  if (!texture) log::Warn("renderer: cannot make a texture of {}: {}", path, SDL_GetError());
  return texture;
}

Vector2 SdlRenderer::TextureSize(TextureId texture) const {
  const Texture* t = Ready(texture);
  return t ? t->size : Vector2{};
}

void SdlRenderer::DestroyTexture(TextureId texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
}

void SdlRenderer::BeginFrame() {
  frame_.Clear();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  letterbox_ = Letterbox::Fit({static_cast<float>(w), static_cast<float>(h)});
}

void SdlRenderer::EndFrame() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const Vector2 size = letterbox_.Size();
  const SDL_Rect play{static_cast<int>(letterbox_.offset.x), static_cast<int>(letterbox_.offset.y),
                      static_cast<int>(size.x + 0.5f), static_cast<int>(size.y + 0.5f)};
  // The play area's colour is opaque: written, not blended, it gives the same pixels at a fraction of the cost
  // to the software renderer. Untextured batches then blend with the draw mode again.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Channel(background_.r), Channel(background_.g), Channel(background_.b), 255);
  SDL_RenderFillRect(renderer_, &play);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, &play);
  if (held_ && !holding_) {
    heldFrame_ = frame_;
    heldCamera_ = camera_;
    holding_ = true;
  }
  const FrameBatches& shown = held_ ? heldFrame_ : frame_;
  for (const FrameBatches::Stored* batch : shown.Ordered()) DrawBatch(shown, held_ ? heldCamera_ : camera_, *batch);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderPresent(renderer_);
  frame_.Clear();
}

void SdlRenderer::HoldPicture(bool held) {
  if (held == held_) return;
  held_ = held;
  holding_ = false;
  heldFrame_.Clear();
}

void SdlRenderer::ClearAndPresent() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

void SdlRenderer::DrawBatch(const FrameBatches& frame, const Camera& camera, const FrameBatches::Stored& batch) {
  const Vector2 viewSize = letterbox_.Size();
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(batch.vertexCount);
  for (std::size_t i = 0; i < batch.vertexCount; ++i) {
    const Vertex& v = frame.Vertices()[batch.firstVertex + i];
    const Vector2 p = batch.space == DrawSpace::World ? camera.WorldToScreen(v.position, viewSize) + letterbox_.offset
                                                      : letterbox_.ToOutput(v.position);
    vertices.push_back({{p.x, p.y}, {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                        {v.uv.x, v.uv.y}});
  }
  // A fully transparent batch (a fade at rest, a hidden veil) changes no pixel, yet the software renderer
  // would blend every pixel it covers.
  const bool invisible =
      std::all_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& v) { return v.color.a == 0; });
  if (invisible) return;
  // A texture destroyed since (a text that changed while the picture was held) leaves its batch out, rather
  // than drawing it as a flat box.
  const Texture* t = Ready(batch.texture);
  if (batch.texture != kNoTexture && !t) return;
  SDL_Texture* texture = t ? t->texture : nullptr;
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                     frame.Indices().data() + batch.firstIndex, static_cast<int>(batch.indexCount));
}

}  // namespace engine
