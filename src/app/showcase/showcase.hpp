// The engine's test scene, shown until the game's screens arrive: every widget kind, a sprite bouncing on the
// physics world, text, sounds, a filling bar, a running shine, sliding panel, the simulated adverts and the rig.
#pragma once

#include <memory>

#include "engine/core/scene.hpp"
#include "engine/skeleton/skeleton_data.hpp"

namespace hoopduel::app::showcase {

// Builds the scene from the services the program registered (renderer, sounds, adverts, physics), with the
// character rig parading its animations when one is given.
void Build(engine::Scene& scene, std::shared_ptr<const engine::SkeletonData> rig);

}  // namespace hoopduel::app::showcase
