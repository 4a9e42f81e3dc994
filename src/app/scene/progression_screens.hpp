// The builders of the reward screens, each in its own file: missions, the lucky spin with its prize pop-up,
// and the free-reward pop-up of the daily reward.
#pragma once

#include "app/scene/scene_context.hpp"

namespace hoopduel::app {

void BuildMissions(SceneContext& c);
void BuildSpin(SceneContext& c);
void BuildFreeReward(SceneContext& c);

}  // namespace hoopduel::app
