// The builders of the menu screens, each in its own file: home with the daily reward, missions, the lucky spin
// with its prize pop-up, the free-reward pop-up, and online play.
#pragma once

#include "app/scene/scene_context.hpp"

namespace hoopduel::app {

void BuildHome(SceneContext& c);
void BuildMissions(SceneContext& c);
void BuildSpin(SceneContext& c);
void BuildFreeReward(SceneContext& c);
void BuildOnline(SceneContext& c);

}  // namespace hoopduel::app
