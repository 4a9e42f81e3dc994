// What the game and the engine draw through: textures, and batches of textured triangles in world space (the
// camera's view) or canvas space (the 1280×720 UI reference). Backends: a null renderer here, SDL in sdl/.
#pragma once

#include <span>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/pixels.hpp"

namespace engine {

using TextureId = int;  // 0 is "no texture": triangles are filled with their vertex colours
inline constexpr TextureId kNoTexture = 0;

struct Vertex {
  Vector2 position;  // world units (y up) or canvas pixels (y down), by the batch's space
  Vector2 uv;        // 0..1 across the texture
  Color color = Color::White();

  bool operator==(const Vertex&) const = default;
};

enum class DrawSpace { World, Canvas };

// The UI's reference screen: canvas positions are pixels of this size, scaled to the window with its aspect kept.
inline constexpr Vector2 kCanvasSize{1280, 720};

struct TriangleBatch {
  DrawSpace space = DrawSpace::World;
  int sortingOrder = 0;  // world batches draw in ascending order; canvas batches in submission order, after world
  TextureId texture = kNoTexture;
  std::span<const Vertex> vertices;
  std::span<const int> indices;  // three per triangle
  // Art that stays where it is while the camera holds still (the arena's back layers): a backend may keep it
  // drawn from one frame to the next instead of drawing it again.
  bool still = false;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual TextureId CreateTexture(const Pixels& pixels) = 0;
  // A picture file (SVG or PNG); 0 when it cannot be read (the reason goes to the log).
  virtual TextureId LoadTexture(const std::string& path) = 0;
  virtual Vector2 TextureSize(TextureId texture) const = 0;
  // Frees a texture; text that changes makes a new texture each time, so the old one must go.
  virtual void DestroyTexture(TextureId) {}
  // Output pixels per canvas pixel: text is rasterized at this scale so it stays sharp on big or high-DPI windows.
  virtual float CanvasScale() const { return 1; }

  virtual void SetCamera(const Camera& camera) = 0;
  virtual void Draw(const TriangleBatch& batch) = 0;

  // Frame brackets for backends that collect a frame's batches: the program calls BeginFrame before the
  // engine frame and EndFrame after it, which draws everything in order and shows it.
  virtual void BeginFrame() {}
  virtual void EndFrame() {}

  // A freeze of the picture (a hit-stop): held, the renderer keeps showing the first frame it ends after the
  // hold while the game goes on underneath; released, it shows live frames again.
  virtual void HoldPicture(bool /*held*/) {}
  // Held but not yet holding a frame: a run that draws only some frames draws the next one for it.
  virtual bool WantsPicture() const { return false; }
};

}  // namespace engine
