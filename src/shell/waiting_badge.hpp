// The red dot on a home button while something waits behind it: on MISSIONS, a mission whose reward is ready
// to claim. (DAILY REWARD shows only while its reward is due, so its dot simply shows with it.)
#pragma once

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
}  // namespace engine

namespace hoopduel {

class MissionBadge : public engine::Component {
 public:
  engine::GameObject* dot = nullptr;

  void Update() override;
  // A mission on show has reached its stage's target and waits for its claim.
  static bool ClaimWaiting(const engine::Scene& scene);
};

}  // namespace hoopduel
