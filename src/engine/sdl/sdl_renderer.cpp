#include "engine/sdl/sdl_renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/picture_size.hpp"
#include "engine/sdl/sdl_draw_list.hpp"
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
  return std::clamp(static_cast<int>(std::ceil(needed - 0.02f)), 1, kMaxDetail);
}

// This frame and the last as handed to SDL, with the last one's output size and play area colour; `regions` and
// `vertices` are kept for their room.
struct SdlRenderer::Lists {
  DrawList now, before;
  int width = 0, height = 0;
  Color background;
  std::vector<SDL_Rect> regions;
  std::vector<SDL_Vertex> vertices;
};

namespace {

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::uint32_t surfaceFormat)
    : renderer_(renderer),
      surfaceFormat_(surfaceFormat),
      lists_(std::make_unique<Lists>()),
      software_(IsSoftware(renderer)) {}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  if (backdrop_.texture) SDL_DestroyTexture(backdrop_.texture);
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

// The output of a software renderer still shows the last frame: where nothing changed its pixels are already
// right, and only the regions that changed are drawn again (all of the play area when they are most of it, or
// when the output, its size or the play area's colour changed). A graphics card's output is drawn whole.
void SdlRenderer::EndFrame() {
  if (held_ && !holding_) {
    heldFrame_ = frame_;
    heldCamera_ = camera_;
    holding_ = true;
  }
  List(held_ ? heldFrame_ : frame_, held_ ? heldCamera_ : camera_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const Vector2 size = letterbox_.Size();
  const SDL_Rect play{static_cast<int>(letterbox_.offset.x), static_cast<int>(letterbox_.offset.y),
                      static_cast<int>(size.x + 0.5f), static_cast<int>(size.y + 0.5f)};
  Lists& lists = *lists_;
  const bool sameOutput = w == lists.width && h == lists.height && background_ == lists.background;
  const std::size_t kept = KeptLayers(sameOutput, play, w, h);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (!(outputKept_ && sameOutput && Damage(lists.before, lists.now, kept, play, lists.regions))) {
    lists.regions.assign(1, play);
    ClearBars(play, w, h);
  }
  drawnPixels_ = 0;
  for (const SDL_Rect& region : lists.regions) {
    DrawRegion(region, kept);
    drawnPixels_ += static_cast<long long>(region.w) * region.h;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderPresent(renderer_);
  std::swap(lists.now, lists.before);
  lists.width = w;
  lists.height = h;
  lists.background = background_;
  outputKept_ = software_;
  frame_.Clear();
}

void SdlRenderer::List(const FrameBatches& frame, const Camera& camera) {
  DrawList& list = lists_->now;
  std::vector<SDL_Vertex>& vertices = lists_->vertices;
  list.Clear();
  const Vector2 viewSize = letterbox_.Size();
  for (const FrameBatches::Stored* batch : frame.Ordered()) {
    // A texture destroyed since (a text that changed while the picture was held) leaves its batch out, rather
    // than drawing it as a flat box.
    if (batch->texture != kNoTexture && !textures_.contains(batch->texture)) continue;
    vertices.clear();
    for (std::size_t i = 0; i < batch->vertexCount; ++i) {
      const Vertex& v = frame.Vertices()[batch->firstVertex + i];
      const Vector2 p = batch->space == DrawSpace::World
                            ? camera.WorldToScreen(v.position, viewSize) + letterbox_.offset
                            : letterbox_.ToOutput(v.position);
      vertices.push_back({{p.x, p.y},
                          {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                          {v.uv.x, v.uv.y}});
    }
    list.Add(batch->texture, batch->space == DrawSpace::World && batch->still, vertices,
             std::span(frame.Indices()).subspan(batch->firstIndex, batch->indexCount));
  }
}

void SdlRenderer::DrawRegion(const SDL_Rect& region, std::size_t kept) {
  SDL_RenderSetClipRect(renderer_, &region);
  if (kept > 0) SDL_RenderCopy(renderer_, backdrop_.texture, &region, &region);
  else FillBackground(region);
  const DrawList& now = lists_->now;
  for (std::size_t i = kept; i < now.Batches().size(); ++i) {
    const DrawList::Drawn& batch = now.Batches()[i];
    if (!SDL_HasIntersection(&batch.bounds, &region)) continue;
    const Texture* t = Ready(batch.id);
    now.Draw(renderer_, i, t ? t->texture : nullptr);
  }
}

// The bars beside the play area are black; a play area that fills the output leaves nothing to clear.
void SdlRenderer::ClearBars(const SDL_Rect& play, int width, int height) {
  if (play.x <= 0 && play.y <= 0 && play.w >= width && play.h >= height) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

// The play area's colour is opaque: written, not blended, it gives the same pixels at a fraction of the cost to
// the software renderer. Untextured batches then blend with the draw mode again.
void SdlRenderer::FillBackground(const SDL_Rect& rect) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Channel(background_.r), Channel(background_.g), Channel(background_.b), 255);
  SDL_RenderFillRect(renderer_, &rect);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The texture is drawn only once the layers are seen unchanged in two frames running: while the camera moves
// (a punch, a pan) drawing them straight is cheaper than drawing them into a texture and copying it as well.
std::size_t SdlRenderer::KeptLayers(bool sameOutput, const SDL_Rect& play, int width, int height) {
  const DrawList &now = lists_->now, &before = lists_->before;
  const std::size_t count = now.StillCount();
  bool same = sameOutput && count > 0 && count == before.StillCount();
  for (std::size_t i = 0; same && i < count; ++i) same = now.Same(i, before, i);
  if (!same) {
    backdrop_.drawn = false;
    return 0;
  }
  return backdrop_.drawn || RedrawBackdrop(play, width, height, count) ? count : 0;
}

// The texture is as large as the output and the layers are drawn into it clipped to the play area, exactly as
// they are drawn onto the output: the same edges cut a picture that reaches past them at the same pixels.
bool SdlRenderer::RedrawBackdrop(const SDL_Rect& play, int width, int height, std::size_t layers) {
  Backdrop& b = backdrop_;
  int w = 0, h = 0;
  if (b.texture && (SDL_QueryTexture(b.texture, nullptr, nullptr, &w, &h) != 0 || w != width || h != height)) {
    SDL_DestroyTexture(b.texture);
    b.texture = nullptr;
  }
  if (!b.texture && SDL_RenderTargetSupported(renderer_)) {
    b.texture = SDL_CreateTexture(renderer_, BackdropFormat(), SDL_TEXTUREACCESS_TARGET, width, height);
    if (b.texture) SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
  }
  if (!b.texture || SDL_SetRenderTarget(renderer_, b.texture) != 0) return false;
  SDL_RenderSetClipRect(renderer_, &play);
  FillBackground(play);
  const DrawList& now = lists_->now;
  for (std::size_t i = 0; i < layers; ++i) {
    const Texture* t = Ready(now.Batches()[i].id);
    now.Draw(renderer_, i, t ? t->texture : nullptr);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  b.drawn = true;
  return true;
}

// A software renderer blends into the kept texture exactly as into its own surface only when both have the same
// pixel format; a graphics card blends alike in any.
std::uint32_t SdlRenderer::BackdropFormat() const {
  if (!software_) return SDL_PIXELFORMAT_ARGB8888;
  if (surfaceFormat_ != 0) return surfaceFormat_;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  return window ? SDL_GetWindowPixelFormat(window) : static_cast<std::uint32_t>(SDL_PIXELFORMAT_ARGB8888);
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
  outputKept_ = false;
}

}  // namespace engine
