// The orthographic side-view camera: a world rectangle of a fixed height centred on a point, mapped onto a
// screen of any size (y up in the world, y down on the screen).
#pragma once

#include "engine/core/math.hpp"

namespace engine {

struct Camera {
  Vector2 center{0, 0};
  float worldHeight = 10;     // world units from the bottom to the top of the view
  float aspect = 16.0f / 9;   // width / height of the view

  bool operator==(const Camera&) const = default;

  float WorldWidth() const { return worldHeight * aspect; }
  Vector2 WorldToScreen(Vector2 world, Vector2 screenSize) const {
    const float ppu = screenSize.y / worldHeight;
    return {(world.x - center.x) * ppu + screenSize.x * 0.5f, screenSize.y * 0.5f - (world.y - center.y) * ppu};
  }
  Vector2 ScreenToWorld(Vector2 screen, Vector2 screenSize) const {
    const float ppu = screenSize.y / worldHeight;
    return {(screen.x - screenSize.x * 0.5f) / ppu + center.x, (screenSize.y * 0.5f - screen.y) / ppu + center.y};
  }
};

}  // namespace engine
