// A skeleton on the UI canvas (the menu previews): drawn in canvas pixels at a position and scale, after the
// world, and advanced with unscaled time so it keeps moving while the game is paused.
#pragma once

#include <memory>

#include "engine/skeleton/skeleton_component.hpp"

namespace engine {

class SkeletonGraphic final : public SkeletonComponent {
 public:
  using SkeletonComponent::SkeletonComponent;

  void Draw(SkeletonDrawer& drawer) const override;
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

}  // namespace engine
