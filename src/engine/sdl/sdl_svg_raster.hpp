// Drawing SVG pictures at a chosen size through SDL2_image: into a surface for a texture, or into a PNG
// or JPEG file at build time (the program's desktop icons, the browser build's pictures drawn ahead of its start).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const;
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// `svgPath` drawn into width×height pixels (the picture's proportions kept); null when it does not read.
Surface DrawSvg(const std::string& svgPath, int width, int height);

// Writes `svgPath` drawn at width×height pixels to `pngPath`; false (and a log line saying why) on failure.
bool RasterizeSvgToPng(const std::string& svgPath, int width, int height, const std::string& pngPath);

// The name of the copy of `svg` drawn `detail` times finer than its own size: `<name>.<detail>x.jpg` for an
// opaque picture, `<name>.<detail>x.png` for one with transparent parts.
std::string DrawnCopyName(const std::filesystem::path& svg, int detail, bool opaque);

// Draws each SVG in `artDir` of at least `minBytes` (a drawing of many shapes) into `outDir`, once for each of
// `details` (times finer than its own size in whole pixels), named by DrawnCopyName; `outDir` is emptied first, so
// a picture made lighter loses its copies. The files written, in name order; null (and a log line) on failure.
std::optional<std::vector<std::filesystem::path>> DrawHeavyPictures(const std::filesystem::path& artDir,
                                                                    const std::filesystem::path& outDir,
                                                                    const std::vector<int>& details,
                                                                    std::uintmax_t minBytes);

}  // namespace engine
