#include "actors/decorations.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"

namespace hoopduel {
namespace {
constexpr float kLoopSeconds = 5;
constexpr float kArcHeight = 5;
}  // namespace

void SideScroller::Update() {
  for (engine::GameObject* object : trans) {
    engine::Vector2 p = object->transform().LocalPosition();
    p.x = p.x <= PosReset ? p.x + speed * scene().time().deltaTime : PosInit;
    object->transform().SetLocalPosition(p);
  }
}

// Along the arc from (0, 0, 0) to (0, 0, 10): in the side view only its height shows.
void ArcSwing::Update() {
  Animation = std::fmod(Animation + scene().time().deltaTime, kLoopSeconds);
  const float t = Animation / kLoopSeconds;
  transform().SetPosition({0, -4 * kArcHeight * t * t + 4 * kArcHeight * t});
}

}  // namespace hoopduel
