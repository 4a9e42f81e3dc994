// Draws every active skeleton component of the scene in the Render phase, through the renderer it is given.
// Add it after the UI system so previews on the canvas draw over their panels.
#pragma once

#include <string>

#include "engine/core/engine.hpp"
#include "engine/skeleton/skeleton_drawer.hpp"

namespace engine {

class SkeletonRenderSystem final : public EngineSystem {
 public:
  // `artRoot` is the folder the attachments' picture paths start from (assets/art).
  SkeletonRenderSystem(Renderer& renderer, std::string artRoot) : drawer_(renderer, std::move(artRoot)) {}

  void Render(Scene& scene) override;

 private:
  SkeletonDrawer drawer_;
};

}  // namespace engine
