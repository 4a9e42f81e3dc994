// The program's side of the ONLINE screen: the network loop, the relay client and the session of the room the
// player made or joined, moved along once a frame; the match itself shown in the game's own window (or headless)
// and steered by its keys; the outcome told back to the screen in the player's words. The server's address is
// the one stored setting online play writes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/game_host.hpp"
#include "app/online/online_session.hpp"
#include "engine/input/input_event.hpp"
#include "engine/store/key_value_store.hpp"
#include "shell/online_play.hpp"

namespace hoopduel::app {

// The server asked of a player who never named one: the port of the server's own example, on `host` (the
// desktop's own machine, the host the browser's page came from).
inline constexpr int kDefaultServerPort = 7480;
std::string DefaultServer(std::string_view host);

// What went wrong, as the player reads it on the ONLINE screen: `problem` is the relay client's; `reached` says
// whether the connection to `server` ever opened.
std::string ProblemInPlayersWords(const std::string& problem, const std::string& server, bool reached);

class OnlineLobby final : public OnlinePlay {
 public:
  struct Setup {
    GameData data;                             // the configuration and rig the game read at its start
    engine::KeyValueStore& store;              // where the server's address is kept
    std::string server;                        // given on the command line (stored then); empty: the stored one
    std::string defaultHost;                   // the default server's host, when none was ever given
    std::int64_t tickCap = 0;                  // above 0: each match ends after that many ticks
    const engine::Scene& game;                 // the game's scene, whose controls (as remapped) steer this side
    engine::InputEventSource* keys = nullptr;  // the window whose keys steer this side
    std::optional<MatchWindow> shown;          // where the match is drawn and heard; none: headless
    std::ostream& out;                         // "room CODE" and the outcome, for a run without a screen
  };
  explicit OnlineLobby(Setup setup);
  ~OnlineLobby() override;

  std::string Server() const override;
  void CreateRoom() override;
  void JoinRoom(const std::string& code) override;
  void Cancel() override;
  void CloseMenu() override;
  void LeaveMatch() override;
  OnlineStatus Status() const override;

  // Moves the session along what is due; call once a frame.
  void Poll();
  // The match is on: the frame loop shows it (PlayFrame) instead of the game's menus.
  bool InMatch() const;
  // One frame of the match: its due ticks, drawn (with `drawMenu` over it while its menu is open), and a wait on
  // the network until the next tick (a frame at most).
  void PlayFrame(const std::function<void()>& drawMenu);
  // For a run without a clock of its own (headless): plays the session out, waiting on the network meanwhile.
  void PlayOut();

 private:
  void Start(std::string room);
  // Poll's work; when the next thing is due (SecondsNow).
  double Advance();
  // The session is done: its outcome becomes the status, and it is let go.
  void Finish();
  OnlineStatus Outcome() const;

  Setup setup_;
  std::optional<DataFingerprints> fingerprints_;  // of the data's files, taken when the first session starts
  std::unique_ptr<engine::net::NetworkLoop> loop_;
  std::unique_ptr<engine::net::RelayClient> client_;
  std::unique_ptr<OnlineSession> session_;
  std::string server_;    // of the running session
  bool reached_ = false;  // its connection opened
  bool roomTold_ = false;
  bool cancelled_ = false;  // given up: it only says goodbye
  bool menuOpen_ = false;   // the match's menu lies over it, and the keys are the menu's
  bool left_ = false;       // the player left the match from its menu
  OnlineStatus ended_;      // the status once no session runs
};

}  // namespace hoopduel::app
