// A renderer for tests that keeps every batch of the last frames it saw (textures as the null renderer does).
#pragma once

#include <vector>

#include "engine/render/null_renderer.hpp"

namespace engine::testing {

class RecordingRenderer final : public Renderer {
 public:
  struct Batch {
    TriangleBatch info;  // spans cleared: the data lives in vertices/indices below
    std::vector<Vertex> vertices;
    std::vector<int> indices;
  };

  TextureId CreateTexture(const Pixels& pixels) override { return textures_.CreateTexture(pixels); }
  TextureId LoadTexture(const std::string& path) override { return textures_.LoadTexture(path); }
  Vector2 TextureSize(TextureId texture) const override { return textures_.TextureSize(texture); }
  void SetCamera(const Camera& camera) override { textures_.SetCamera(camera); }
  void Draw(const TriangleBatch& batch) override {
    TriangleBatch info = batch;
    info.vertices = {};
    info.indices = {};
    batches.push_back(
        {info, {batch.vertices.begin(), batch.vertices.end()}, {batch.indices.begin(), batch.indices.end()}});
  }

  int Triangles() const {
    int n = 0;
    for (const Batch& b : batches) n += static_cast<int>(b.indices.size() / 3);
    return n;
  }

  std::vector<Batch> batches;

 private:
  NullRenderer textures_;
};

}  // namespace engine::testing
