// The ONLINE screen: CREATE ROOM shows the room's code big while the other player is awaited; JOIN takes a code
// typed on the keyboard or on the screen's own letter and digit buttons; how the session stands, and what went
// wrong, in plain words; once both players are in, both fighters in their looks and the ping; during the match,
// the menu the pause button opens over it (back to the match, or out); after the match the result and the way HOME.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "progression/character_preview.hpp"
#include "engine/ui/text.hpp"
#include "shell/game_screen.hpp"
#include "shell/online_play.hpp"

namespace hoopduel {

class OnlineScreen : public GameScreen {
 public:
  enum class Panel { Choice, Typing, Session, Menu };

  engine::GameObject* ChoicePanel = nullptr;   // CREATE ROOM, JOIN
  engine::GameObject* TypingPanel = nullptr;   // the code typed so far and the keypad
  engine::GameObject* SessionPanel = nullptr;  // the room's code, how it stands, and the result
  engine::GameObject* MenuPanel = nullptr;     // over the match: RESUME, LEAVE THE MATCH
  // The screen's backdrop and heading, hidden while the menu lies over the match.
  std::vector<engine::GameObject*> Surroundings;
  engine::Text* ServerText = nullptr;  // the server the sessions go to
  engine::Text* TypedText = nullptr;
  engine::Text* CodeText = nullptr;          // the room's code big, or the result
  engine::Text* StateText = nullptr;         // how the session stands, or what went wrong
  engine::Text* DetailText = nullptr;        // the ping, the score
  engine::GameObject* HomeButton = nullptr;  // once the match is over
  // Once both players are in: the room maker's fighter on the left, the other's on the right, each in his look
  // and named from this player's seat.
  std::array<CharacterPreview*, 2> Fighters{};
  std::array<engine::Text*, 2> FighterNames{};

  void EventOpen() override;
  void Update() override;

  void CreateRoom();
  void StartTyping();
  // Adds a typed sign to the code (case and look-alikes do not matter); a sign no code holds is left out.
  void Type(char sign);
  void Erase();
  void Join();
  // The match's menu: back to the match, or out of it (which loses it).
  void Resume();
  void LeaveMatch();
  // One step back: from the keypad to the choice, from a session (given up) to the choice, from the match's
  // menu to the match, from the choice or a match's end to the home screen.
  void Back();

  Panel Shown() const { return panel_; }
  const std::string& Typed() const { return typed_; }

 private:
  OnlinePlay* Play() const;
  void Show(Panel panel);
  void ReadKeys();
  void ShowStatus(const OnlineStatus& status);
  void HoldMusic(bool held);
  void ShowLooks(const OnlineStatus& status);

  Panel panel_ = Panel::Choice;
  std::string typed_;
  bool joining_ = false;    // the session joins a room rather than making one
  bool musicHeld_ = false;  // the menus' music is paused for the match
  std::optional<std::array<std::array<int, 5>, 2>> shownLooks_;  // on the fighters now
};

}  // namespace hoopduel
