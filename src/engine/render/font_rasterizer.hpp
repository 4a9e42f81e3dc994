// Turns a line (or lines, split at '\n') of UTF-8 text into white-on-transparent pixels that the UI tints.
// The SDL backend implements it with SDL2_ttf; without one, text is laid out but not drawn.
#pragma once

#include <string_view>

#include "engine/render/pixels.hpp"

namespace engine {

enum class LineAlign { Left, Center, Right };

class FontRasterizer {
 public:
  virtual ~FontRasterizer() = default;
  // Empty pixels for an empty string or when the font cannot draw it (the reason goes to the log).
  virtual Pixels Rasterize(std::string_view utf8, int pixelSize, bool bold, LineAlign align) = 0;
};

}  // namespace engine
