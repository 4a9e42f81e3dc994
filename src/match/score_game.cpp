/*
 * Swaps the image's picture and resizes it; without an image, nothing happens.
 */
#include "match/score_game.hpp"

namespace hoopduel {

void UI_Game::ChangeImg(engine::TextureId img) {
  if (!ImageUI) return;
  ImageUI->sprite = img;
  ImageUI->SetNativeSize();
}

}  // namespace hoopduel
