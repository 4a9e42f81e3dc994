/*
 * Swaps the widget's picture and resizes it to match; without a widget, nothing happens.
 */
#include "match/score_badge.hpp"

namespace hoopduel {

void SwappableImage::ChangePicture(engine::TextureId img) {
  if (!ImageWidget) return;
  ImageWidget->sprite = img;
  ImageWidget->SetNativeSize();
}

}  // namespace hoopduel
