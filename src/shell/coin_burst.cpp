/*
 * Throws coins from one point and moves them frame by frame until the time runs out. Play first
 * makes any deferred coins, then resets each and draws its velocity; Update pairs coins and
 * velocities by index, so the list must keep its length during a burst.
 */
#include "shell/coin_burst.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/rect_transform.hpp"

namespace hoopduel {
namespace {

constexpr float kGravity = 1500;  // canvas pixels a second per second, downwards

}  // namespace

void CoinBurst::MakeCoinsWhenPlayed(std::function<void()> make) {
  if (scene().BuildsDeferredAtOnce()) {
    make();
    return;
  }
  coinsPlace_ = scene().KeepPlace();
  makeCoins_ = std::move(make);
}

void CoinBurst::Play() {
  if (makeCoins_) {
    // Taken out and cleared before it runs, so the coins are made only once.
    const std::function<void()> make = std::move(makeCoins_);
    makeCoins_ = nullptr;
    scene().BuildAt(coinsPlace_, make);
  }
  std::uniform_real_distribution<float> spread(-1, 1);
  velocity_.clear();
  for (engine::RectTransform* coin : coins) {
    coin->anchoredPosition = {};
    coin->gameObject().SetActive(true);
    // Negative y is up: a coin thrown at 520 stops rising after about 0.35 seconds, some 90 pixels
    // up.
    velocity_.push_back({260 * spread(random_), -520 - 220 * spread(random_)});
  }
  left_ = seconds;
}

void CoinBurst::Update() {
  if (left_ <= 0) return;
  const float dt = scene().time().unscaledDeltaTime;
  left_ -= dt;
  for (std::size_t i = 0; i < coins.size(); ++i) {
    velocity_[i].y += kGravity * dt;
    coins[i]->anchoredPosition = coins[i]->anchoredPosition + velocity_[i] * dt;
    coins[i]->alpha = left_ > 0 ? left_ / seconds : 0;
    coins[i]->gameObject().SetActive(left_ > 0);
  }
}

}  // namespace hoopduel
