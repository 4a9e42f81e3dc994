// Draws every active world skeleton of the scene in the Render phase, through the renderer it is given, keeps
// the repacked skins of the looks shown lately and frees the textures of atlases nothing shows any more. UI
// skeletons draw among the UI, through its drawer.
#pragma once

#include <string>

#include "engine/core/engine.hpp"
#include "engine/skeleton/repacked_skin_cache.hpp"
#include "engine/skeleton/skeleton_drawer.hpp"

namespace engine {

class SkeletonRenderSystem final : public EngineSystem {
 public:
  // `artRoot` is the folder the attachments' picture paths start from (assets/art).
  SkeletonRenderSystem(Renderer& renderer, std::string artRoot) : drawer_(renderer, std::move(artRoot)) {}

  void Render(Scene& scene) override;
  // Frees the textures of atlases no skeleton shows any more (a preview that was dressed again).
  void ReleaseUnusedAtlases() { drawer_.ReleaseUnusedPages(); }
  SkeletonDrawer& Drawer() { return drawer_; }
  RepackedSkinCache& RepackedSkins() { return repackedSkins_; }

 private:
  SkeletonDrawer drawer_;
  RepackedSkinCache repackedSkins_;
};

}  // namespace engine
