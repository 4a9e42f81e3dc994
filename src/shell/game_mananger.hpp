// The game manager: the list of every screen and the exclusive and overlay switches between them, the two
// flags that freeze a match, status pop-ups, the background-cover fade, the settings panel and the adverts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/image.hpp"
#include "shell/screens.hpp"

namespace hoopduel {

class GameMananger : public engine::Component {
 public:
  std::vector<hoopduel::Screens*> Screens;  // scene order; the fourth entry is the tournament screen
  bool isGamePause = true;
  bool isGameOver = true;
  // A quick match against drawn looks, or a bracket match: set before the versus screen opens and read by every
  // screen that follows.
  bool isMatchRandom = true;
  engine::GameObject* DemoCharacter = nullptr;
  engine::GameObject* TransSetting = nullptr;
  engine::GameObject* TrasUIGenrate = nullptr;
  engine::GameObject* TrasUI = nullptr;
  engine::Animator* Anim_Setting = nullptr;
  bool open = false;
  engine::Prefab StatusPreb;
  float delay = 0;
  bool LoadBG = false;
  engine::Image* BG = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OpenScreen(TypeScreen type);
  void OpenScreen(hoopduel::Screens& screen);
  void OpenSingle(TypeScreen type);
  void CloseSingle(TypeScreen type);
  void OpenSingle(hoopduel::Screens& screen) { screen.Open(); }
  void CloseSingle(hoopduel::Screens& screen) { screen.Close(); }
  void CloseScreen(hoopduel::Screens&) {}

  // Either flag freezes the match clock and every character.
  bool MatchFrozen() const { return isGamePause || isGameOver; }

  void StartGame() { isGamePause = false; }
  void OverGame() { isGamePause = true; }
  void ChangeSetting();
  void CloseSetting();
  void LoadPopUpBG(float delay);
  void ShowStatus(const std::string& text);

  void ShowFullAds();
  void ShowBanner();
  void Rate();
  // Plays a rewarded video; `action` runs only when it was watched to the end.
  void RewardVideo(std::function<void()> action);

  // The shared menu pieces that screens show or hide when they open.
  void ShowMenuPieces(bool menuBar, bool settings);
  void ShowDemoCharacter(bool shown);
  // Tournament bookkeeping runs while the tournament screen (the fourth in the list) is switched on.
  void WithTournamentScreen(const std::function<void()>& work);
  // A new bracket: after a quit, a lost match or a won final.
  void ResetTournament();

 private:
  void UpdateBackgroundCover();
  hoopduel::Screens* FirstScreen(TypeScreen type) const;
};

}  // namespace hoopduel
