/*
 * Reads the declared size of a picture and remembers it by name.
 */
#include "engine/skeleton/picture_file.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/picture_size.hpp"

namespace engine {

Picture ReadPicture(const std::filesystem::path& artRoot, const std::string& name) {
  Picture picture{name, 0, 0};
  const std::string path = (artRoot / name).string();
  const std::optional<PictureSize> size = DeclaredPictureSize(path);
  // An unreadable size becomes 0 and takes the same way out as one that rounds to 0, such as 0.4.
  const long width = size ? std::lround(size->width) : 0, height = size ? std::lround(size->height) : 0;
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
    log::Warn("pictures: cannot tell the size of {}", path);
    return picture;
  }
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  return picture;
}

const Picture& PictureSizes::Of(const std::string& name) {
  if (const auto known = known_.find(name); known != known_.end()) return known->second;
  // Failures are kept too, so a bad file warns once per name. Map entries do not move, so returned
  // references outlast later additions.
  return known_.emplace(name, ReadPicture(artRoot_, name)).first->second;
}

}  // namespace engine
