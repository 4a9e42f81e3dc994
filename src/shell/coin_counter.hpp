// A coin balance on screen (the top bar's, the result card's): when coins arrive the number counts up to the
// new balance, so the player sees the reward land; a spend shows the lower balance at once.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

namespace hoopduel {

class CoinCounter : public engine::Component {
 public:
  float countSeconds = 0.8f;  // how long a rise takes, whatever its size

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void CountTo(int balance);
  int Shown() const { return static_cast<int>(shown_); }

 private:
  void Show();
  engine::Text* text_ = nullptr;
  double shown_ = 0;
  int target_ = 0;
  double perSecond_ = 0;
  bool started_ = false;
  bool listening_ = false;
};

}  // namespace hoopduel
