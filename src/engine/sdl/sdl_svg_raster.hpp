// Drawing an SVG picture at a chosen square size into a PNG file through SDL2_image, for the program's
// desktop icons (made at build time from the one scalable picture).
#pragma once

#include <string>

namespace engine {

// Writes `svgPath` drawn at size×size pixels to `pngPath`; false (and a log line saying why) on failure.
bool RasterizeSvgToPng(const std::string& svgPath, int size, const std::string& pngPath);

}  // namespace engine
