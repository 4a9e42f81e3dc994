#include "engine/sdl/sdl_picture_loader.hpp"

#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/render/picture_size.hpp"
#include "engine/sdl/sdl_pixels.hpp"

namespace engine {
namespace {

bool IsSvg(const std::filesystem::path& path) { return path.extension() == ".svg"; }

// The coarsest copy of the SVG drawn ahead of at least width×height pixels (a coarser one would show less than
// drawing the SVG does; a finer one costs more to read); empty when there is none. A copy is drawn at its detail
// times the SVG's own size, so only the asked detail and finer ones can serve.
std::string FineCopyOf(const std::filesystem::path& svg, int askedDetail, int width, int height) {
  for (int detail = askedDetail; detail <= kMaxDetail; ++detail)
    for (const bool opaque : {true, false}) {
      const std::string copy = (svg.parent_path() / "drawn" / DrawnCopyName(svg, detail, opaque)).string();
      const auto size = DeclaredPictureSize(copy);
      if (size && size->width >= width && size->height >= height) return copy;
    }
  return "";
}

}  // namespace

std::optional<Pixels> SdlPictureLoader::Load(const std::string& path) const {
  if (const std::string tooLarge = PictureTooLarge(path); !tooLarge.empty()) {
    log::Warn("pictures: not read: {}", tooLarge);
    return std::nullopt;
  }
  auto pixels = TakePixels(IMG_Load(path.c_str()));
  if (!pixels) log::Warn("pictures: cannot read {}: {}", path, IMG_GetError());
  return pixels;
}

PictureToDraw ReadPictureToDraw(const std::string& path, int detail) {
  PictureToDraw picture;
  const std::optional<PictureSize> own = IsSvg(path) ? DeclaredPictureSize(path) : std::nullopt;
  if (own) {
    // Whole pixels, as SDL2_image sizes an SVG drawn at its own size.
    const int width = static_cast<int>(std::ceil(own->width)), height = static_cast<int>(std::ceil(own->height));
    picture.size = {static_cast<float>(width), static_cast<float>(height)};
    if (const std::string copy = FineCopyOf(path, detail, width * detail, height * detail); !copy.empty())
      picture.pixels.reset(IMG_Load(copy.c_str()));
    else picture.pixels = DrawSvg(path, width * detail, height * detail);
  } else {
    picture.pixels.reset(IMG_Load(path.c_str()));
    if (picture.pixels) picture.size = {static_cast<float>(picture.pixels->w), static_cast<float>(picture.pixels->h)};
  }
  if (!picture.pixels) log::Warn("pictures: cannot read {}: {}", path, IMG_GetError());
  return picture;
}

}  // namespace engine
