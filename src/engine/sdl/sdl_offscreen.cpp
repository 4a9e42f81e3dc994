/*
 * Builds a software renderer over a memory surface, wraps it in an SdlRenderer and saves the
 * surface as a PNG.
 */
#include "engine/sdl/sdl_offscreen.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.hpp"

namespace engine {

std::unique_ptr<SdlOffscreen> SdlOffscreen::Create(int width, int height) {
  // SDL reads this hint when a renderer is created, so it must be set first.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    log::Error("screenshot: cannot make a drawing surface: {}", SDL_GetError());
    // The surface may exist although its renderer failed, and nothing else owns it yet.
    if (surface) SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlOffscreen>(new SdlOffscreen(surface, renderer));
}

SdlOffscreen::SdlOffscreen(SDL_Surface* surface, SDL_Renderer* renderer)
    : surface_(surface),
      sdlRenderer_(renderer),
      renderer_(std::make_unique<SdlRenderer>(renderer, surface->format->format)) {}

SdlOffscreen::~SdlOffscreen() {
  // The SdlRenderer destroys its textures through the SDL renderer, which in turn draws on the
  // surface, so they go in this order.
  renderer_.reset();
  SDL_DestroyRenderer(sdlRenderer_);
  SDL_FreeSurface(surface_);
}

// The file is closed by hand so that a write that fails only when it is flushed (a full disk) is seen too.
bool SdlOffscreen::SavePng(const std::string& path) const {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
  // The 0 leaves the file open for the close below, which runs even when writing failed.
  const bool written = file && IMG_SavePNG_RW(surface_, file, 0) == 0;
  const bool closed = file && SDL_RWclose(file) == 0;
  if (written && closed) return true;
  log::Error("screenshot: cannot write {}: {}", path, SDL_GetError());
  return false;
}

}  // namespace engine
