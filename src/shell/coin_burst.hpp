// A burst of coins thrown up from a shop button when its piece is bought, falling away and fading out.
// Display only, on random numbers of its own.
#pragma once

#include <functional>
#include <random>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"

namespace engine {
class RectTransform;
}  // namespace engine

namespace hoopduel {

class CoinBurst : public engine::Component {
 public:
  std::vector<engine::RectTransform*> coins;  // hidden until played
  float seconds = 0.9f;

  // The coins are made by `make` when the burst first plays, at the place in creation order kept now, so that
  // they sit as if made now (see engine::Scene::KeepPlace): the shop holds a burst on every piece's button, and
  // few are ever played. A scene that builds deferred things at once (engine::Scene::BuildDeferredAtOnce) makes
  // them now.
  void MakeCoinsWhenPlayed(std::function<void()> make);
  void Play();
  void Update() override;
  bool Playing() const { return left_ > 0; }

 private:
  std::vector<engine::Vector2> velocity_;
  float left_ = 0;
  std::minstd_rand random_{1225};
  std::function<void()> makeCoins_;
  engine::CreationPlace coinsPlace_;
};

}  // namespace hoopduel
