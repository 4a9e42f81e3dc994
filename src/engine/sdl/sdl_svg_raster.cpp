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

namespace {

// SDL2_image's own JPEG writer (the browser build's) knows three steps of quality: up to 33 is its first, the
// standard tables with colour kept at full resolution, as fine as a copy needs to look like its SVG on a
// screen; the next step weighs three times as much.
constexpr int kJpegQuality = 33;

// True when no pixel of `surface` lets anything under it show.
bool IsOpaque(SDL_Surface& surface) {
  if (surface.format->Amask == 0) return true;
  Surface rgba(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return false;
  const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (pixels[y * rgba->pitch + x * 4 + 3] != 0xff) return false;
  return true;
}

// `surface`, `svgPath` drawn, written to `path`: as JPEG when it ends in .jpg, else as PNG.
bool WriteDrawing(const std::string& svgPath, const Surface& surface, const std::filesystem::path& path) {
  if (!surface) {
    log::Error("pictures: cannot draw {}: {}", svgPath, IMG_GetError());
    return false;
  }
  const bool saved = path.extension() == ".jpg" ? IMG_SaveJPG(surface.get(), path.c_str(), kJpegQuality) == 0
                                                : IMG_SavePNG(surface.get(), path.c_str()) == 0;
  if (!saved) log::Error("pictures: cannot write {}: {}", path.string(), IMG_GetError());
  return saved;
}

}  // namespace

std::string DrawnCopyName(const std::filesystem::path& svg, int detail, bool opaque) {
  return svg.stem().string() + "." + std::to_string(detail) + (opaque ? "x.jpg" : "x.png");
}

bool RasterizeSvgToPng(const std::string& svgPath, int width, int height, const std::string& pngPath) {
  return WriteDrawing(svgPath, DrawSvg(svgPath, width, height), pngPath);
}

std::optional<std::vector<std::filesystem::path>> DrawHeavyPictures(const std::filesystem::path& artDir,
                                                                    const std::filesystem::path& outDir,
                                                                    const std::vector<int>& details,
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
    for (const int detail : details) {
      // From the whole pixels SDL2_image gives the picture's own size, as the renderer draws it.
      const int width = static_cast<int>(std::ceil(own->width)) * detail;
      const Surface surface = DrawSvg(svg.string(), width, static_cast<int>(std::ceil(own->height)) * detail);
      // An opaque picture loses nothing to JPEG that shows, at a fraction of PNG's bytes.
      written.push_back(outDir / DrawnCopyName(svg, detail, !surface || IsOpaque(*surface)));
      if (!WriteDrawing(svg.string(), surface, written.back())) return std::nullopt;
    }
  }
  return written;
}

}  // namespace engine
