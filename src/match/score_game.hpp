// The score badge: an image that takes the picture of the basket's kind at its own size. `Score_Game` is the
// badge the match controller copies under the score parent.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/image.hpp"

namespace hoopduel {

class UI_Game : public engine::Component {
 public:
  engine::Image* ImageUI = nullptr;
  virtual void ChangeImg(engine::TextureId img);
};

class Score_Game : public UI_Game {
 public:
  engine::GameObject* clean = nullptr;
  void ShowClean() {}
};

}  // namespace hoopduel
