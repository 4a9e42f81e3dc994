// CanvasPainter: collects UI geometry in canvas pixels, clips it to the current clip rectangle (scroll views)
// and hands it to the Renderer in DrawSpace::Canvas, one batch per run of the same texture.
#pragma once

#include <span>
#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

class CanvasPainter {
 public:
  explicit CanvasPainter(Renderer& renderer) : renderer_(renderer) {}
  ~CanvasPainter() { Flush(); }
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;

  Renderer& renderer() { return renderer_; }

  // An axis-aligned rectangle showing the `uv` part of the texture (kNoTexture: plain colour).
  void Quad(const Rect& rect, const Rect& uv, Color color, TextureId texture);
  // A convex polygon, corners in order; clipped, then fanned into triangles.
  void Polygon(std::span<const Vertex> corners, TextureId texture);
  // Drawing stays inside the intersection of every pushed rectangle.
  void PushClip(const Rect& rect);
  void PopClip();
  void Flush();

 private:
  Renderer& renderer_;
  std::vector<Rect> clips_;
  TextureId texture_ = kNoTexture;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
