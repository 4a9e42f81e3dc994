// SdlOffscreen: a software renderer drawing onto a memory surface, so a headless run (no display) can draw
// its frames exactly as the window would and save the last one as a PNG.
#pragma once

#include <memory>
#include <string>

#include "engine/sdl/sdl_renderer.hpp"

struct SDL_Surface;

namespace engine {

class SdlOffscreen {
 public:
  // Null (and a log line) when the surface or its renderer cannot be made.
  static std::unique_ptr<SdlOffscreen> Create(int width, int height);
  ~SdlOffscreen();
  SdlOffscreen(const SdlOffscreen&) = delete;
  SdlOffscreen& operator=(const SdlOffscreen&) = delete;

  SdlRenderer& renderer() { return *renderer_; }
  // Writes what the last finished frame drew; false (and a log line) when the file cannot be written.
  bool SavePng(const std::string& path) const;

 private:
  SdlOffscreen(SDL_Surface* surface, SDL_Renderer* renderer);
  SDL_Surface* surface_;
  SDL_Renderer* sdlRenderer_;
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
