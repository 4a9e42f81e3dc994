// DrawList: a frame as the SDL renderer hands it to SDL — each batch's vertices in output pixels, only the
// triangles that show, and the output pixels it can touch — and the regions where a frame's pixels differ from
// those of the frame drawn before it. Only the SDL renderer includes this header.
#pragma once

#include <SDL_render.h>

#include <cstddef>
#include <span>
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

class DrawList {
 public:
  struct Drawn {
    TextureId id;
    std::size_t firstVertex, vertexCount, firstIndex, indexCount;
    SDL_Rect bounds;  // every output pixel the batch can change lies in here
    bool still;       // a still layer of the world
  };

  void Clear();
  // Adds a batch of vertices already in output pixels, keeping only its triangles not transparent at every
  // corner; nothing when none is left.
  void Add(TextureId id, bool still, std::span<const SDL_Vertex> vertices, std::span<const int> indices);

  const std::vector<Drawn>& Batches() const { return batches_; }
  // How many batches at the front are still layers.
  std::size_t StillCount() const;
  // Draws batch `i` with `texture` (its id's; null: filled with the vertex colours) onto the renderer's target.
  void Draw(SDL_Renderer* renderer, std::size_t i, SDL_Texture* texture) const;
  // Whether batch `i` here and batch `j` of `other` draw the same triangles with the same texture.
  bool Same(std::size_t i, const DrawList& other, std::size_t j) const;

  // Where SDL's software renderer copies a textured triangle as a scaled rectangle, clipping moves the picture
  // by a fraction of a pixel: such a rectangle is drawn again whole or not at all. Each comes with its batch.
  struct Whole {
    SDL_Rect rect;
    std::size_t batch;
  };
  const std::vector<Whole>& Wholes() const { return wholes_; }

 private:
  std::vector<Drawn> batches_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Whole> wholes_;
};

// The regions of `play` to draw `now` again in, over the output that shows `before`, so that the output shows
// what drawing `now` whole would; `now`'s first `kept` batches are not drawn (a kept picture of them is copied).
// Empty when nothing changed. False when the regions would cover so much of `play` that drawing it whole costs
// less.
bool Damage(const DrawList& before, const DrawList& now, std::size_t kept, const SDL_Rect& play,
            std::vector<SDL_Rect>& regions);

}  // namespace engine
