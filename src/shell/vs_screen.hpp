// The versus screen before every match: both fighters face each other, a quick match draws the opponent's
// looks, and after three seconds the first tap starts the match. The kind of match is the game manager's, the
// opponent's looks the data store's.
#pragma once

#include <string>

#include "progression/mix_and_match_graphic.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "shell/screens.hpp"

namespace hoopduel {

class CtrlDataGame;

class VsScreen : public Screens {
 public:
  MixAndMatchGraphic* P1 = nullptr;
  MixAndMatchGraphic* P2 = nullptr;
  float timeRandom = 3;  // seconds before a tap is taken
  float timedelay = 0;
  float time = 0;
  int HeadRandoms = 0;
  int HandRandoms = 0;
  int LegRandoms = 0;
  bool stop = false;
  engine::GameObject* TapToStart = nullptr;
  engine::Text* TextOpponent = nullptr;  // the opponent level's name
  engine::Text* TextHeader = nullptr;    // what kind of match is about to start

  void Awake() override;
  void OnEnableScreen() override;
  void EventOpen() override;
  void Update() override;

  void ApplyPlayer();
  void RandomSprite();

 private:
  std::string MatchHeading(bool quickMatch) const;
  // Shows the opponent's hand and leg; a quick match redraws a main piece that is only an item, a tournament
  // look is mended instead.
  void ShowOpponentHand(CtrlDataGame& data, bool draw);
  void ShowOpponentLeg(CtrlDataGame& data, bool draw);
  void ShowOpponentHead(const CtrlDataGame& data);
};

}  // namespace hoopduel
