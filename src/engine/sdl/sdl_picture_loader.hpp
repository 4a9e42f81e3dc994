// SdlPictureLoader: reads SVG and PNG files into Pixels through SDL2_image.
#pragma once

#include "engine/render/picture_loader.hpp"

namespace engine {

class SdlPictureLoader final : public PictureLoader {
 public:
  std::optional<Pixels> Load(const std::string& path) const override;
};

}  // namespace engine
