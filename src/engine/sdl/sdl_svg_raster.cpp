#include "engine/sdl/sdl_svg_raster.hpp"

#include <SDL_image.h>

#include "engine/core/log.hpp"

namespace engine {

bool RasterizeSvgToPng(const std::string& svgPath, int size, const std::string& pngPath) {
  SDL_RWops* file = SDL_RWFromFile(svgPath.c_str(), "rb");
  if (!file) {
    log::Error("icons: cannot read {}: {}", svgPath, SDL_GetError());
    return false;
  }
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, size, size);
  SDL_RWclose(file);
  if (!surface) {
    log::Error("icons: cannot draw {}: {}", svgPath, IMG_GetError());
    return false;
  }
  const bool saved = IMG_SavePNG(surface, pngPath.c_str()) == 0;
  if (!saved) log::Error("icons: cannot write {}: {}", pngPath, IMG_GetError());
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace engine
