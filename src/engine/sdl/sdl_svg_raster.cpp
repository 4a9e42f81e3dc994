#include "engine/sdl/sdl_svg_raster.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/render/picture_size.hpp"

namespace engine {

void SurfaceFree::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

Surface DrawSvg(const std::string& svgPath, int width, int height) {
  SDL_RWops* file = SDL_RWFromFile(svgPath.c_str(), "rb");
  if (!file) return nullptr;
  Surface surface(IMG_LoadSizedSVG_RW(file, width, height));
  SDL_RWclose(file);
  return surface;
}

bool RasterizeSvgToPng(const std::string& svgPath, int width, int height, const std::string& pngPath) {
  const Surface surface = DrawSvg(svgPath, width, height);
  if (!surface) {
    log::Error("pictures: cannot draw {}: {}", svgPath, IMG_GetError());
    return false;
  }
  const bool saved = IMG_SavePNG(surface.get(), pngPath.c_str()) == 0;
  if (!saved) log::Error("pictures: cannot write {}: {}", pngPath, IMG_GetError());
  return saved;
}

std::optional<std::vector<std::filesystem::path>> DrawHeavyPictures(const std::filesystem::path& artDir,
                                                                    const std::filesystem::path& outDir, double detail,
                                                                    std::uintmax_t minBytes) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::directory_iterator files(artDir, error);
  if (error) {
    log::Error("pictures: cannot read {}: {}", artDir.string(), error.message());
    return std::nullopt;
  }
  std::vector<fs::path> heavy;
  for (const fs::directory_entry& entry : files)
    if (entry.path().extension() == ".svg" && entry.file_size() >= minBytes) heavy.push_back(entry.path());
  std::sort(heavy.begin(), heavy.end());
  fs::remove_all(outDir, error);
  if (!error) fs::create_directories(outDir, error);
  if (error) {
    log::Error("pictures: cannot make {}: {}", outDir.string(), error.message());
    return std::nullopt;
  }
  std::vector<fs::path> written;
  for (const fs::path& svg : heavy) {
    const auto own = DeclaredPictureSize(svg.string());
    if (!own) {
      log::Error("pictures: {} declares no size", svg.string());
      return std::nullopt;
    }
    // From the whole pixels SDL2_image gives the picture's own size, as the renderer draws it.
    const auto side = [detail](double length) { return static_cast<int>(std::lround(std::ceil(length) * detail)); };
    written.push_back(outDir / svg.filename().replace_extension(".png"));
    if (!RasterizeSvgToPng(svg.string(), side(own->width), side(own->height), written.back().string()))
      return std::nullopt;
  }
  return written;
}

}  // namespace engine
