// One place of the tournament bracket: its key, the place it meets and the one its winner moves to, the look
// of the character standing there with its preview, and the progress line drawn segment by segment when the
// character has advanced, after which the character is handed on to the next place.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"

namespace engine {
class Random;
}

namespace hoopduel {

class CtrlDataGame;
class DataGame;
class MixAndMatchGraphic;

class UI_Tourment_Rivial : public engine::Component {
 public:
  using Look = std::array<int, 5>;  // head, hand, hand item (−1: none), leg, leg item (−1: none)

  std::string KeyNextRound;  // where the winner moves to; empty for the two final places
  std::string KeyRoundCurr;  // this place's key
  std::string MatchRivial;   // the place this one meets
  std::vector<engine::Image*> LineProcess;  // the line to the next place, filled segment by segment
  bool isNext = false;  // the character here has won its match
  MixAndMatchGraphic* TargetGraphic = nullptr;
  bool IsHead = false;  // a first-round place
  Look Skin{0, 0, -1, 0, -1};
  int i = 0;            // the segment being filled
  float speed = 2;      // segment fills per second
  bool done = false;    // the character has been handed on
  bool runProcess = false;  // this place may draw its line
  engine::GameObject* TransSkin = nullptr;  // shows the character standing here
  bool isLoading = false;  // the line is being drawn this frame

  void Update() override { StartProcess(); }

  // Back to an empty bracket: first-round places keep a dressed character, the others stand empty.
  void ResetNewTour();
  // Dresses the preview in this place's look, by the kinds of its pieces.
  void ApplyGraphics();
  // Dresses the preview in the player's look as it stands.
  void ApplyPlayer();
  void StartProcess();
  void TransformCharacterTo(UI_Tourment_Rivial& next);

  // Any preview in a look, by the kinds of its pieces: a full hand or leg piece wears no item.
  static void DressByKind(MixAndMatchGraphic& preview, const DataGame& catalogue, const Look& look);
  // A random rival: any head and any piece of each family the characters wear.
  static Look RandomSKin(const CtrlDataGame& data, engine::Random& random);
};

}  // namespace hoopduel
