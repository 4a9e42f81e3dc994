/*
 * Converts an SDL surface to the engine's packed pixel format and copies it out row by row,
 * freeing both surfaces.
 */
#include "engine/sdl/sdl_pixels.hpp"

#include <algorithm>

namespace engine {

std::optional<Pixels> TakePixels(SDL_Surface* surface) {
  if (!surface) return std::nullopt;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return std::nullopt;
  Pixels pixels(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows start pitch bytes apart, which may exceed width times 4, so one single copy could
    // include padding.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
    std::copy(row, row + rgba->w, pixels.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w);
  }
  SDL_FreeSurface(rgba);
  return pixels;
}

}  // namespace engine
