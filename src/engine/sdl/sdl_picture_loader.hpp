// Reading picture files through SDL2_image: SdlPictureLoader, their pixels at their own size (atlas packing);
// ReadPictureToDraw, a surface for a texture (SVG drawn as finely as the screen needs, or the copy drawn ahead).
#pragma once

#include <string>

#include "engine/core/math.hpp"
#include "engine/render/picture_loader.hpp"
#include "engine/sdl/sdl_svg_raster.hpp"

namespace engine {

class SdlPictureLoader final : public PictureLoader {
 public:
  std::optional<Pixels> Load(const std::string& path) const override;
};

// The finest an SVG is ever drawn, times its own size.
inline constexpr int kMaxDetail = 3;

struct PictureToDraw {
  Surface pixels;  // null when the picture does not read (a log line says why)
  Vector2 size;    // the picture's own size, what layouts measure it by, whatever the detail of its pixels
};

// The picture at `path` for drawing: an SVG drawn `detail` times finer than its own size, or the copy of it drawn
// ahead into `<folder>/drawn` (DrawnCopyName; the browser build keeps those of its heaviest pictures, to spare its
// start the drawing), the coarsest taken as it is that is at least as fine; a PNG as it is.
PictureToDraw ReadPictureToDraw(const std::string& path, int detail);

}  // namespace engine
