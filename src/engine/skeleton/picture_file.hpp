// How big a picture file under assets/art is, read from its header alone (the SVG root's width and height, a
// PNG's IHDR), so attachments can be sized without loading or rasterizing the picture.
#pragma once

#include <filesystem>
#include <string>

#include "engine/skeleton/attachment.hpp"

namespace engine {

// The picture `name` under `artRoot` with its size in pixels; 0 × 0 (and a warning) when the file cannot be
// read or names no size.
Picture ReadPicture(const std::filesystem::path& artRoot, const std::string& name);

}  // namespace engine
