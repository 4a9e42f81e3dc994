// One frame's draw requests, copied so that a backend can draw the world batches by sorting order and the
// canvas batches after them in submission order, whatever order the systems submitted them in.
#pragma once

#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

class FrameBatches {
 public:
  struct Stored {
    DrawSpace space;
    int sortingOrder;
    TextureId texture;
    std::size_t firstVertex, vertexCount, firstIndex, indexCount;
    bool still;
  };

  void Add(const TriangleBatch& batch);
  void Clear();
  // World batches in ascending sorting order (ties keep submission order), then canvas batches.
  std::vector<const Stored*> Ordered() const;

  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }

 private:
  std::vector<Stored> batches_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
