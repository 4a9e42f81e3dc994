// A renderer that draws nothing but remembers texture sizes, counts what it was asked to draw and whether the
// picture is held, for tests and headless runs without a screenshot.
#pragma once

#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

class NullRenderer final : public Renderer {
 public:
  TextureId CreateTexture(const Pixels& pixels) override {
    sizes_.push_back({static_cast<float>(pixels.width), static_cast<float>(pixels.height)});
    return static_cast<TextureId>(sizes_.size());
  }
  TextureId LoadTexture(const std::string&) override { return CreateTexture(Pixels(1, 1)); }
  Vector2 TextureSize(TextureId texture) const override {
    return texture > 0 && texture <= static_cast<int>(sizes_.size()) ? sizes_[texture - 1] : Vector2{};
  }
  void SetCamera(const Camera& camera) override { camera_ = camera; }
  void Draw(const TriangleBatch& batch) override {
    ++batches_;
    triangles_ += static_cast<int>(batch.indices.size() / 3);
  }

  void HoldPicture(bool held) override { held_ = held; }

  int Batches() const { return batches_; }
  bool Held() const { return held_; }
  int Triangles() const { return triangles_; }
  const Camera& CurrentCamera() const { return camera_; }

 private:
  std::vector<Vector2> sizes_;
  Camera camera_;
  int batches_ = 0;
  int triangles_ = 0;
  bool held_ = false;
};

}  // namespace engine
