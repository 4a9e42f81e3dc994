// The engine's test scene, shown until the game's screens arrive: every widget kind, a sprite bouncing on the
// physics world, text, sounds, a filling bar, a running shine, sliding panel and the simulated adverts.
#pragma once

#include "engine/core/scene.hpp"

namespace hoopduel::app::showcase {

// Builds the scene from the services the program registered (renderer, sounds, adverts, physics).
void Build(engine::Scene& scene);

}  // namespace hoopduel::app::showcase
