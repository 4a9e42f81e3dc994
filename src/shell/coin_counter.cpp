#include "shell/coin_counter.hpp"

#include <algorithm>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "progression/profile_data.hpp"

namespace hoopduel {

void CoinCounter::Awake() {
  text_ = GetComponent<engine::Text>();
  ProfileData* data = scene().Service<ProfileData>();
  if (!data) return;
  data->eventCoins.Add(this, &CoinCounter::CountTo);
  listening_ = true;
  CountTo(data->GetCoin());
}

void CoinCounter::OnDestroy() {
  if (!listening_) return;
  if (auto* data = scene().Service<ProfileData>()) data->eventCoins.Remove(this, &CoinCounter::CountTo);
}

void CoinCounter::CountTo(int balance) {
  target_ = balance;
  // The first balance shown, and every spend, needs no counting.
  if (!started_ || balance < shown_) shown_ = balance;
  started_ = true;
  perSecond_ = (target_ - shown_) / std::max(countSeconds, 0.01f);
  Show();
}

void CoinCounter::Update() {
  if (shown_ >= target_) return;
  // Menus count on in real time, also while a match is paused.
  shown_ = std::min<double>(target_, shown_ + perSecond_ * time().unscaledDeltaTime);
  Show();
}

void CoinCounter::Show() {
  if (text_) text_->text = std::to_string(Shown());
}

}  // namespace hoopduel
