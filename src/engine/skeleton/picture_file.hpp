// How big a picture file under assets/art is, as its header says (see engine/render/picture_size.hpp), so
// attachments can be sized without loading or rasterizing the picture.
#pragma once

#include <filesystem>
#include <string>

#include "engine/skeleton/attachment.hpp"

namespace engine {

// The picture `name` under `artRoot` with its size in whole pixels; 0 × 0 (and a warning) when the file cannot
// be read or names no size the game would draw.
Picture ReadPicture(const std::filesystem::path& artRoot, const std::string& name);

}  // namespace engine
