// The size a picture file says it has, read from its header before it is decoded (a PNG's or JPEG's header, an SVG's
// width and height or view box), so a picture that claims to be enormous is refused before it costs memory.
#pragma once

#include <optional>
#include <string>

namespace engine {

// Larger than any picture the game draws, at any detail: a side beyond it is refused.
inline constexpr int kMaxPictureSide = 8192;

struct PictureSize {
  double width = 0, height = 0;
};

// Null when the file cannot be read or says nothing about its size.
std::optional<PictureSize> DeclaredPictureSize(const std::string& path);

// Empty when the picture may be loaded; otherwise why not, for the log.
std::string PictureTooLarge(const std::string& path);

}  // namespace engine
