// Turns posed skeletons into textured triangles for the renderer: one quad per region attachment in draw
// order, consecutive slots that share a texture in one batch. Keeps the textures it made, by picture.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/skeleton/skeleton.hpp"

namespace engine {

class SkeletonDrawer {
 public:
  // Pictures are read from `artRoot`/path (assets/art).
  SkeletonDrawer(Renderer& renderer, std::string artRoot) : renderer_(renderer), artRoot_(std::move(artRoot)) {}

  // `toSpace` maps skeleton units to the batch's space (world units or canvas pixels). With `texture` set,
  // regions that show a run-time page (a repacked atlas) draw from `texture` instead, at their own uv rectangle.
  void Draw(const Skeleton& skeleton, DrawSpace space, int sortingOrder, const std::function<Vector2(Vector2)>& toSpace,
            const std::shared_ptr<const Pixels>& texture = nullptr);
  // Every shown region in draw order as its four corners (mapped by `toSpace`, coloured by slot, region and
  // `tint`) and the texture it draws from; `texture` overrides run-time pages as in Draw.
  using QuadSink = std::function<void(std::span<const Vertex> corners, TextureId texture)>;
  void ForEachQuad(const Skeleton& skeleton, const std::function<Vector2(Vector2)>& toSpace,
                   const std::shared_ptr<const Pixels>& texture, Color tint, const QuadSink& quad);

  TextureId TextureFor(const RegionAttachment& region);
  // Frees the textures of run-time pages (atlases) that nothing holds any more.
  void ReleaseUnusedPages();

 private:
  struct PageTexture {
    std::weak_ptr<const Pixels> page;  // tells a live page from a new one that reuses a freed address
    TextureId texture = kNoTexture;
  };

  TextureId TextureForPage(const std::shared_ptr<const Pixels>& page);
  void Flush(DrawSpace space, int sortingOrder, TextureId texture, std::size_t firstIndex);

  Renderer& renderer_;
  std::string artRoot_;
  std::map<std::string, TextureId> files_;
  std::map<const Pixels*, PageTexture> pages_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
