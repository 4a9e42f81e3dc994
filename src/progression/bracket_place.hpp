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

class ProfileData;
class ItemCatalogue;
class CharacterPreview;

class BracketPlace : public engine::Component {
 public:
  using Look = std::array<int, 5>;  // head, hand, hand item (−1: none), leg, leg item (−1: none)

  std::string KeyNextRound;  // where the winner moves to; empty for the two final places
  std::string PlaceKey;      // this place's key
  std::string OpponentPlace;                 // the place this one meets
  std::vector<engine::Image*> ProgressLine;  // the line to the next place, filled segment by segment
  bool isNext = false;                       // the character here has won its match
  CharacterPreview* TargetGraphic = nullptr;
  bool IsFirstRound = false;  // a first-round place
  Look Skin{0, 0, -1, 0, -1};
  int i = 0;            // the segment being filled
  float speed = 2;      // segment fills per second
  bool done = false;    // the character has been handed on
  bool mayDrawLine = false;                      // this place may draw its line
  engine::GameObject* CharacterStand = nullptr;  // shows the character standing here
  bool isLoading = false;                        // the line is being drawn this frame

  void Update() override { DrawProgressLine(); }

  // Back to an empty bracket: first-round places keep a dressed character, the others stand empty.
  void ResetNewTour();
  // Dresses the preview in this place's look, by the kinds of its pieces.
  void ApplyGraphics();
  // Dresses the preview in the player's look as it stands.
  void ApplyPlayer();
  void DrawProgressLine();
  void HandCharacterTo(BracketPlace& next);

  // Any preview in a look, by the kinds of its pieces: a full hand or leg piece wears no item.
  static void DressByKind(CharacterPreview& preview, const ItemCatalogue& catalogue, const Look& look);
  // A random rival: any head and any piece of each family the characters wear.
  static Look RandomLook(const ProfileData& data, engine::Random& random);
};

}  // namespace hoopduel
