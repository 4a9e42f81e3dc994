// SpriteRenderer: a picture on a world object, drawn as a quad about the object's pivot with its colour, flip and
// sorting order; SpriteSystem draws every active one each frame through the scene's Renderer service.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class SpriteRenderer : public Component {
 public:
  TextureId sprite = kNoTexture;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  float pixelsPerUnit = 100;  // texture pixels per world unit, when no size is given
  Vector2 pivot{0.5f, 0.5f};  // 0..1 across the picture, from its bottom-left corner
  Vector2 size{};             // world units; zero takes the picture's own size / pixelsPerUnit
  bool still = false;         // arena art that never moves: the renderer may keep it drawn between frames

  void Draw(Renderer& renderer) const;
};

class SpriteSystem final : public EngineSystem {
 public:
  void Render(Scene& scene) override;
};

}  // namespace engine
