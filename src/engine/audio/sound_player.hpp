// Where game code asks for a sound by its clip name: the game's sound player registers itself as the scene's
// SoundPlayer service; a scene without one (tests, tools) plays nothing but still traces the request.
#pragma once

#include <string_view>

namespace engine {

class Scene;

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void Play(std::string_view name) = 0;
};

// Traces the request ("sound") and hands it to the scene's sound player, if there is one.
void PlaySound(Scene& scene, std::string_view name);

}  // namespace engine
