// A skeleton on the UI canvas (the menu previews): drawn in canvas pixels at a position and scale, in its place
// among the UI graphics, and advanced with unscaled time so it keeps moving while the game is paused.
#pragma once

#include <memory>

#include "engine/skeleton/skeleton_component.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

class SkeletonGraphic final : public SkeletonComponent {
 public:
  using SkeletonComponent::SkeletonComponent;

  // Puts a SkeletonGraphicPainter beside itself, through which the UI draws it.
  void Awake() override;
  Vector2 SkeletonToCanvas(Vector2 skeletonPoint) const;

  // The atlas the preview draws its packed pieces from (null: each region's own page).
  void OverrideTexture(std::shared_ptr<const Pixels> atlas) { overrideTexture_ = std::move(atlas); }
  const std::shared_ptr<const Pixels>& OverriddenTexture() const { return overrideTexture_; }

  Vector2 canvasPosition{640, 360};  // where the skeleton's origin sits, canvas pixels (y down)
  float scale = 1;                   // canvas pixels per skeleton unit
  bool flipX = false;
  bool unscaledTime = true;

 protected:
  float FrameDelta() const override;

 private:
  std::shared_ptr<const Pixels> overrideTexture_;
};

// The SkeletonGraphic on its object as one of the UI's graphics: drawn in hierarchy order, so what the UI draws
// later (a fade, a pop-up) covers it, a scroll view clips it and a group's alpha fades it. Catches no pointer.
class SkeletonGraphicPainter final : public Graphic {
 public:
  SkeletonGraphicPainter() { raycastTarget = false; }
  void Draw(CanvasPainter& painter) override;
};

}  // namespace engine
