#include "engine/sdl/sdl_picture_loader.hpp"

#include <SDL_image.h>

#include "engine/core/log.hpp"
#include "engine/render/picture_size.hpp"
#include "engine/sdl/sdl_pixels.hpp"

namespace engine {

std::optional<Pixels> SdlPictureLoader::Load(const std::string& path) const {
  if (const std::string tooLarge = PictureTooLarge(path); !tooLarge.empty()) {
    log::Warn("pictures: not read: {}", tooLarge);
    return std::nullopt;
  }
  auto pixels = TakePixels(IMG_Load(path.c_str()));
  if (!pixels) log::Warn("pictures: cannot read {}: {}", path, IMG_GetError());
  return pixels;
}

}  // namespace engine
