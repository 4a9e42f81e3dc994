// The versus screen before every match: both fighters face each other, a quick match draws the opponent's
// looks, a two-player match shows player 2's own look (which he steps through the pieces the profile owns) and
// who steers whom, and after three seconds the first tap starts the match. The kind of match is the game
// manager's and the court's, the looks the data store's.
#pragma once

#include <string>

#include "progression/character_preview.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "shell/game_screen.hpp"

namespace hoopduel {

class ProfileData;

class VsScreen : public GameScreen {
 public:
  CharacterPreview* P1 = nullptr;
  CharacterPreview* P2 = nullptr;
  float tapDelay = 3;  // seconds before a tap is taken
  float tapDelayLeft = 0;
  float time = 0;
  int HeadCount = 0;
  int HandCount = 0;
  int LegCount = 0;
  bool stop = false;
  engine::GameObject* TapToStart = nullptr;
  engine::Text* TextOpponent = nullptr;  // the opponent level's name
  engine::Text* TextHeader = nullptr;    // what kind of match is about to start
  engine::Text* TextPlayer = nullptr;    // "YOU", or "P1" in a two-player match
  std::array<engine::Text*, 2> TextDevices{};  // a two-player match: which keys or pad steer each player
  engine::GameObject* LookPicker = nullptr;    // a two-player match: player 2's HEAD, HAND and LEG steppers

  void Awake() override;
  void OnEnableScreen() override;
  void EventOpen() override;
  void Update() override;

  void ApplyPlayer();
  void DrawOpponentLook();
  // Player 2 wears the next piece he owns in a family: 0 head, 1 hand, 3 leg (look positions); stored at once.
  void StepSecondPlayerPiece(int family);

 private:
  std::string MatchHeading(bool quickMatch) const;
  // Shows the opponent's hand and leg; a quick match redraws a main piece that is only an item, a tournament
  // look is mended instead.
  void ShowOpponentHand(ProfileData& data, bool draw);
  void ShowOpponentLeg(ProfileData& data, bool draw);
  void ShowOpponentHead(const ProfileData& data);
  bool TwoPlayers() const;
  // Puts player 2's stored look on the right-hand fighter, as the match will dress him.
  void ShowSecondPlayer(ProfileData& data);
  void ShowDevices();
  void JoinPads();
};

}  // namespace hoopduel
