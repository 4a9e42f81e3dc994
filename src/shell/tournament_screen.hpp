// The tournament screen: the bracket with the player standing at his places in his own pieces, the round
// being played, and the button that starts his next match; and the screen that crowns the winner of a final.
#pragma once

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "shell/game_screen.hpp"

namespace hoopduel {

class CharacterPreview;

class TournamentScreen : public GameScreen {
 public:
  engine::Text* TextRound = nullptr;  // which round is next
  engine::RectTransform* PlayerTag = nullptr;  // stands over the player's place in this round

  void EventOpen() override;
  void Play();
  void BackHome();

 private:
  void DressPlayer();
  void MarkPlayer();
};

class TournamentWinScreen : public GameScreen {
 public:
  CharacterPreview* TargetGraphic = nullptr;

  void EventOpen() override { ApplyGraphics(); }
  // The champion in the player's pieces.
  void ApplyGraphics();
  void Continue();
};

}  // namespace hoopduel
