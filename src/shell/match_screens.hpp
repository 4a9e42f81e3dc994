// The screens that frame a match: the loading screen that opens home, the in-game screen that starts the match,
// and the pause overlay.
#pragma once

#include "engine/ui/image.hpp"
#include "shell/screens.hpp"

namespace hoopduel {

class SceenLoading : public Screens {
 public:
  float Time_Loading = 2;
  engine::Image* Img_Loading = nullptr;
  float time = 0;  // progress so far
  float speed = 1;

  void OnEnableScreen() override;
  void EventOpen() override;
  void Update() override;
};

class GamePlayWindown : public Screens {
 public:
  void EventOpen() override;
  void EventClose() override;
};

class PauseWindown : public Screens {
 public:
  void EventOpen() override;
  void EventClose() override;
  void ResumeGame();
  void ShowPopUpQuitGame();
};

}  // namespace hoopduel
