#include "shell/game_controls.hpp"

namespace hoopduel {

const GameControls& GameControls::Of(const engine::Scene& scene) {
  static const GameControls defaults;
  const GameControls* own = scene.Service<GameControls>();
  return own ? *own : defaults;
}

}  // namespace hoopduel
