// The way from the ONLINE screen to a match against a player elsewhere: the program behind this interface makes
// the connection to the server and plays the match; the screen asks it to create or join a room and shows how
// the session stands. Found as a scene service; a game without one offers no online play.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace hoopduel {

struct OnlineStatus {
  enum class Stage {
    Idle,        // no session
    Connecting,  // on the way to the server
    Waiting,     // the room is made: its code waits to be handed to the other player
    Starting,    // both players are in; the ping is measured and the match built
    Playing,     // the match is on (the window shows it, not this screen)
    Checking,    // the match has ended: the server re-plays it before it tells the result
    Over,        // the match has ended: `message` says who won
    Failed       // `message` says what went wrong, in the player's words
  };
  Stage stage = Stage::Idle;
  std::string room;     // the room's code, once the server has given or taken it
  int pingMs = -1;      // the round trip to the server, once measured
  std::string message;  // Over: "YOU WIN", "YOU LOSE" or "DRAW"; Failed: the problem
  std::string score;    // Over: this player's points against the other's, as "3 - 2" (and whether the other left)
  // Once both players are in: what each wears (the room's maker first: the left side), and which is this one.
  std::optional<std::array<std::array<int, 5>, 2>> looks;
  int side = 0;
  // Playing: the player opened the match's menu (the pause button or key); the match goes on underneath, as
  // the other player does not wait, and the window shows the menu over it.
  bool menuOpen = false;
  // A session that talks to the server, from connecting to the verdict: it must be polled even while the window
  // is hidden, or the server takes the player for gone.
  bool Live() const { return stage != Stage::Idle && stage != Stage::Over && stage != Stage::Failed; }
};

class OnlinePlay {
 public:
  virtual ~OnlinePlay() = default;
  // The server the sessions go to, as ws://HOST:PORT.
  virtual std::string Server() const = 0;
  virtual void CreateRoom() = 0;
  // Joins the room with this code (as typed: case and look-alikes do not matter).
  virtual void JoinRoom(const std::string& code) = 0;
  // Leaves the session: a room nobody joined yet is given up, a match is lost; the status is Idle again.
  virtual void Cancel() = 0;
  // The match's menu: back to the match, or out of it (the match is lost, and the status says so).
  virtual void CloseMenu() = 0;
  virtual void LeaveMatch() = 0;
  virtual OnlineStatus Status() const = 0;
};

}  // namespace hoopduel
