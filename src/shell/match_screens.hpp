// The screens that frame a match: the loading screen whose bar follows the game's loading work and then opens
// home, the in-game screen that starts the match, the pause overlay and its quit confirmation.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "shell/game_screen.hpp"

namespace hoopduel {

class LoadingScreen : public GameScreen {
 public:
  float LoadingSeconds = 2;
  engine::Image* LoadingBar = nullptr;
  float time = 0;  // progress so far
  float speed = 1;
  // Loading steps run while the bar fills, a few each frame; home opens when the time is up and all are done.
  std::vector<std::function<void()>> Work;

  void OnEnableScreen() override;
  void EventOpen() override;
  void Update() override;
};

class PlayScreen : public GameScreen {
 public:
  engine::Text* TextOpponent = nullptr;  // the opponent's name on the scoreboard
  engine::Text* TextPlayer = nullptr;    // "YOU", "P1" in a two-player match
  // A couch match shows each player's own four buttons on his half instead of the single player's.
  engine::GameObject* CouchButtons = nullptr;
  std::vector<engine::GameObject*> SingleButtons;

  void EventOpen() override;
  void EventClose() override;
  // The pause button: the overlay opens and the players and the ball stop where they are.
  void PauseMatch();

 private:
  void TraceOpponent();
};

class PauseScreen : public GameScreen {
 public:
  std::array<engine::Button*, 2> Sound{};  // [0] shown while sound is on, [1] while it is off
  std::array<engine::Button*, 2> Music{};

  void Awake() override { ShowSettings(); }
  void EventOpen() override;
  void EventClose() override;
  void ResumeGame();
  void ShowQuitConfirm();
  void ChangeMusic();
  void ChangeSound();

 private:
  void ShowSettings();
};

class QuitConfirmScreen : public GameScreen {
 public:
  void QuitGame();
  void Back();
  void BackToGame();
};

// Switches the players and the ball back on after a pause.
void ResumeMatch(engine::Scene& scene);
// What the screens call the opponent: the name of the CPU level the match is played against, "P2" in a
// two-player match; and the player: "YOU", or "P1".
std::string OpponentName(const engine::Scene& scene);
std::string PlayerName(const engine::Scene& scene);

}  // namespace hoopduel
