#include "engine/sdl/sdl_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/core/log.hpp"

namespace engine {
namespace {

Uint8 Channel(float c) { return static_cast<Uint8>(mathf::Clamp01(c) * 255.0f + 0.5f); }

}  // namespace

SdlRenderer::~SdlRenderer() {
  for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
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
  textures_[id] = {texture, {static_cast<float>(w), static_cast<float>(h)}};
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
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) {
    log::Warn("renderer: cannot read the picture {}: {}", path, IMG_GetError());
    return kNoTexture;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  return Adopt(texture);
}

Vector2 SdlRenderer::TextureSize(TextureId texture) const {
  auto it = textures_.find(texture);
  return it == textures_.end() ? Vector2{} : it->second.size;
}

void SdlRenderer::DestroyTexture(TextureId texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second.texture);
  textures_.erase(it);
}

void SdlRenderer::BeginFrame() {
  frame_.Clear();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  letterbox_ = Letterbox::Fit({static_cast<float>(w), static_cast<float>(h)});
}

void SdlRenderer::EndFrame() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const Vector2 size = letterbox_.Size();
  const SDL_Rect play{static_cast<int>(letterbox_.offset.x), static_cast<int>(letterbox_.offset.y),
                      static_cast<int>(size.x + 0.5f), static_cast<int>(size.y + 0.5f)};
  SDL_SetRenderDrawColor(renderer_, Channel(background_.r), Channel(background_.g), Channel(background_.b), 255);
  SDL_RenderFillRect(renderer_, &play);
  SDL_RenderSetClipRect(renderer_, &play);
  for (const FrameBatches::Stored* batch : frame_.Ordered()) DrawBatch(*batch);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderPresent(renderer_);
  frame_.Clear();
}

void SdlRenderer::DrawBatch(const FrameBatches::Stored& batch) {
  const Vector2 viewSize = letterbox_.Size();
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(batch.vertexCount);
  for (std::size_t i = 0; i < batch.vertexCount; ++i) {
    const Vertex& v = frame_.Vertices()[batch.firstVertex + i];
    const Vector2 p = batch.space == DrawSpace::World ? camera_.WorldToScreen(v.position, viewSize) + letterbox_.offset
                                                      : letterbox_.ToOutput(v.position);
    vertices.push_back({{p.x, p.y}, {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                        {v.uv.x, v.uv.y}});
  }
  auto it = textures_.find(batch.texture);
  SDL_Texture* texture = it == textures_.end() ? nullptr : it->second.texture;
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                     frame_.Indices().data() + batch.firstIndex, static_cast<int>(batch.indexCount));
}

}  // namespace engine
