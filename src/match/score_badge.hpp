// The score badge: an image that takes the picture of the basket's kind at its own size. `ScoreBadge` is the
// badge the match controller copies under the score parent.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/image.hpp"

namespace hoopduel {

class SwappableImage : public engine::Component {
 public:
  engine::Image* ImageWidget = nullptr;
  virtual void ChangePicture(engine::TextureId img);
};

class ScoreBadge : public SwappableImage {
 public:
  engine::GameObject* clean = nullptr;
};

}  // namespace hoopduel
