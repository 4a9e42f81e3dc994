/*
 * Traces a sound request before looking up the scene's player, so the trace does not depend on
 * one.
 */
#include "engine/audio/sound_player.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/trace.hpp"

namespace engine {

void PlaySound(Scene& scene, std::string_view name) {
  TraceEvent(scene, "sound", {{"name", name}});
  if (SoundPlayer* player = scene.Service<SoundPlayer>()) player->Play(name);
}

}  // namespace engine
