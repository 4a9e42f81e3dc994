// The versus screen before every match: both fighters face each other, a quick match draws the opponent's
// looks, and after three seconds the first tap starts the match. Its static fields carry the kind of match
// and the opponent's looks to every screen that follows.
#pragma once

#include <array>
#include <span>
#include <string>

#include "actors/appearance/mix_and_match_graphic.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "shell/screens.hpp"

namespace hoopduel {

class VsScreen : public Screens {
 public:
  static bool isMatchRandom;
  // Head, hand, hand item (−1: none), leg, leg item (−1: none), as catalogue positions.
  static std::array<int, 5> SkinUse;
  // Takes the opponent's looks from the tournament; the array must hold five ids.
  static void Set_P2(std::span<const int> Skins);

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
  std::string MatchHeading() const;
  // Shows the opponent's hand and leg; a quick match redraws a main piece that is only an item, a tournament
  // look is mended instead.
  void ShowOpponentHand(bool draw);
  void ShowOpponentLeg(bool draw);
  void ShowOpponentHead();
};

}  // namespace hoopduel
