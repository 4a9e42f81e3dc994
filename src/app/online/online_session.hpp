// One player's side of an online match, moved along a little at a time: the relay client's messages, the match
// built once both players are in and the ping is known, the ticks whose time has come, the end told to the server
// and its verdict heard, the goodbye. It never waits: its owner runs the network loop between two polls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/online/online_match.hpp"
#include "app/options.hpp"
#include "app/replay/game_fingerprint.hpp"
#include "engine/net/conditioned_connection.hpp"
#include "engine/net/relay_client.hpp"

namespace hoopduel::app {

// Seconds on the steady clock.
double SecondsNow();

// A relay client to the server `options.connect` names, creating a room or joining `options.room` with the
// player wearing `look`; a dropped connection is made again the same way, through the conditioner when there is one.
std::unique_ptr<engine::net::RelayClient> ConnectToRelay(const NetworkOptions& options,
                                                         std::optional<engine::net::LinkConditions> conditions,
                                                         engine::net::NetworkLoop& loop, const DataFingerprints& data,
                                                         const engine::net::PlayerLook& look);

class OnlineSession {
 public:
  enum class Stage { Lobby, Match, Verdict, Closing, Done };

  // The script or the window's keys through `controls` steer this side; the match is drawn and heard through
  // `shown` (a window), else headless. The match's trace goes to `tracePath` unless it is empty; a `tickCap`
  // above 0 ends the match after that many ticks.
  OnlineSession(const GameData& data, engine::net::NetworkLoop& loop, engine::net::RelayClient& client,
                std::optional<engine::InputScript> script, engine::InputEventSource* window, GameControls controls,
                const MatchWindow* shown, std::string tracePath, std::int64_t tickCap);
  ~OnlineSession();

  // Does what is due now: a tick of the lobby, the match or the wait for the verdict (a few when it is behind).
  // The time (SecondsNow) the next one is due.
  double Poll();
  // The player leaves: before the match nothing starts, during it he quits (and loses).
  void Leave();
  // Draws the match as it stands, and `over` over it (with a window only, once it is built).
  void Draw(const std::function<void()>& over = {});
  // Whether the player asked for the match's menu (the pause key, or the pause button) since the last call.
  bool TakeMenuRequest() { return std::exchange(menuAsked_, false); }
  // Off while something else (the match's menu) takes the keys: this side's controls stand idle. Back on, every
  // key and finger held meanwhile counts as let go.
  void ListenToKeys(bool listening);

  Stage GetStage() const { return stage_; }
  const engine::net::RelayClient& Client() const { return client_; }
  // The match and the lockstep between the two sides, once both players are in.
  const OnlineMatch* Match() const { return match_.get(); }
  OnlineMatch* Match() { return match_.get(); }
  const engine::rollback::RollbackSession* Lockstep() const { return lockstep_.get(); }
  int InputDelay() const { return delay_; }
  double MatchStartedAt() const { return matchStart_; }

 private:
  void Step();
  // Over, or decided: the other player quit or stayed away too long, and the server gave this one the match.
  bool Finished() const;
  void Begin();
  void Tick();
  engine::rollback::Input ReadLocalSide();
  void AwaitVerdict();
  void Exchange();

  const GameData& data_;
  engine::net::NetworkLoop& loop_;
  engine::net::RelayClient& client_;
  LocalKeys keys_;
  const MatchWindow* shown_;
  std::string tracePath_;
  std::int64_t tickCap_;
  double tickSeconds_;
  Stage stage_ = Stage::Lobby;
  double next_;           // when the next step is due
  double verdictBy_ = 0;  // the latest the server's verdict is waited for
  int goodbyeSteps_ = 0;  // steps left to let the goodbye out
  std::unique_ptr<OnlineMatch> match_;
  std::unique_ptr<engine::rollback::RollbackSession> lockstep_;
  std::optional<engine::rollback::Input> local_;  // this tick's keys, read once however long the tick waits
  int delay_ = 0;
  double matchStart_ = 0;
  bool menuAsked_ = false;
  bool listening_ = true;
};

}  // namespace hoopduel::app
