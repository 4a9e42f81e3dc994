// The game manager: the list of every screen and the exclusive and overlay switches between them, the two
// flags that freeze a match, status pop-ups, the background-cover fade, the settings panel and the adverts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/image.hpp"
#include "shell/game_screen.hpp"

namespace hoopduel {

class GameManager : public engine::Component {
 public:
  std::vector<hoopduel::GameScreen*> Screens;  // scene order; the fourth entry is the tournament screen
  bool isGamePause = true;
  bool isGameOver = true;
  // A quick match against drawn looks, or a bracket match: set before the versus screen opens and read by every
  // screen that follows.
  bool isQuickMatch = true;
  engine::GameObject* DemoCharacter = nullptr;
  engine::GameObject* SettingsButton = nullptr;
  engine::GameObject* MenuBar = nullptr;
  engine::GameObject* PopUpParent = nullptr;
  engine::Animator* Anim_Setting = nullptr;
  bool open = false;
  engine::Prefab StatusPrefab;
  float delay = 0;
  bool coverFading = false;
  engine::Image* BackgroundCover = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OpenScreen(ScreenId type);
  void OpenScreen(hoopduel::GameScreen& screen);
  void OpenSingle(ScreenId type);
  void CloseSingle(ScreenId type);
  void OpenSingle(hoopduel::GameScreen& screen) { screen.Open(); }
  void CloseSingle(hoopduel::GameScreen& screen) { screen.Close(); }

  // Either flag freezes the match clock and every character.
  bool MatchFrozen() const { return isGamePause || isGameOver; }

  void StartGame() { isGamePause = false; }
  void PauseMatch() { isGamePause = true; }
  void ChangeSetting();
  void FadeInBackgroundCover(float delay);
  // A pop-up with `text` for the template's life time, or for `seconds` when a message needs longer to read.
  void ShowStatus(const std::string& text, std::optional<float> seconds = std::nullopt);

  void ShowFullAds();
  void ShowBanner();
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
  hoopduel::GameScreen* FirstScreen(ScreenId type) const;
};

}  // namespace hoopduel
