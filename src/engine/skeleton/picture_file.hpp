// How big a picture file under assets/art is, as its header says (see engine/render/picture_size.hpp), so
// attachments can be sized without loading or rasterizing the picture; and the sizes a scene has read so far.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/skeleton/attachment.hpp"

namespace engine {

// The picture `name` under `artRoot` with its size in whole pixels; 0 × 0 (and a warning) when the file cannot
// be read or names no size the game would draw.
Picture ReadPicture(const std::filesystem::path& artRoot, const std::string& name);

// Each picture under one art folder read once: the wearable pieces and the menus' previews name the same few
// pictures again and again. The game scene offers one as a scene service.
class PictureSizes {
 public:
  explicit PictureSizes(std::filesystem::path artRoot) : artRoot_(std::move(artRoot)) {}
  const Picture& Of(const std::string& name);

 private:
  std::filesystem::path artRoot_;
  std::map<std::string, Picture, std::less<>> known_;
};

}  // namespace engine
