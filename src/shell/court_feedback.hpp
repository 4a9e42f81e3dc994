// What the court shows and does not play: the ball's shadow on the floor. Drawing only; nothing here moves a
// body or draws from the match's random numbers, so a seed plays the same match with or without it.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Transform;
}  // namespace engine

namespace hoopduel {

// A soft shadow on the floor under its target, smaller and fainter the higher the target flies.
class FloorShadow : public engine::Component {
 public:
  engine::Transform* target = nullptr;
  float floorY = 0;
  float fadeHeight = 5;    // world units above the floor where the shadow has gone
  engine::Vector2 size{};  // with the target on the floor

  void LateUpdate() override;
};

}  // namespace hoopduel
