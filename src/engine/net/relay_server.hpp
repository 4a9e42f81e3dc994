// The rooms of `hoopduel serve`: two clients paired by a room code, their hellos checked against what the server
// runs, their inputs relayed tick by tick and logged, every connection held to a message rate; the match judged by
// a referee on a thread of its own once its players said it ended; a drain that takes no new rooms and lets
// running ones finish, re-plays included; a metrics line when a room ends.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/connection.hpp"
#include "engine/net/rate_limit.hpp"
#include "engine/net/referee_thread.hpp"
#include "engine/net/relay_protocol.hpp"

namespace engine::net {

struct RelaySettings {
  Hello expected;                  // the version and fingerprints both players must have (its room is unused)
  double messagesPerSecond = 150;  // per connection: a client sends about 60 inputs and 2 pings a second
  double burst = 300;
  double helloSeconds = 10;         // a connection that has not said hello by then is closed
  double waitingSeconds = 15 * 60;  // a room nobody joins is closed after that
  double rejoinSeconds = 10;        // a dropped player's seat is kept that long; then the match is the other's
  // Whether a hello's look names only pieces the game has; none: every readable look is taken.
  std::function<bool(const PlayerLook&)> knownLook = {};
};

// Each side's inputs of ticks 0, 1, 2… as far as the server has them in order.
using InputLog = std::array<std::vector<rollback::Input>, 2>;

// A room's match as the server saw it, once its players said it ended: what the referee judges.
struct PlayedMatch {
  std::string room, seed;
  std::array<PlayerLook, 2> looks{};  // what each side's player wears
  InputLog inputs;
  // The fingerprints each side sent (tick → fingerprint of its state after that tick), and how it said its match
  // ended (none from a side that left first).
  std::array<std::map<rollback::Tick, std::uint64_t>, 2> fingerprints;
  std::array<std::optional<MatchReport>, 2> reports;
};

class RelayServer {
 public:
  using Clock = std::function<double()>;  // seconds
  using InputLog = net::InputLog;
  // A room that ended: its metrics line (one JSON object) and its input log, the match as the server saw it.
  using RoomEnded = std::function<void(const std::string& metricsLine, const InputLog& inputs)>;
  // Runs on the referee's thread, never on the loop's: Update hands its verdicts to the players once they come.
  using Referee = RefereeThread::Referee;
  RelayServer(RelaySettings settings, Clock clock, RoomEnded ended, Referee referee = {});

  void Add(std::unique_ptr<Connection> client);
  // Reads every client's messages and answers, relays or refuses them; ends rooms whose players are gone.
  void Update();
  // From now on no room is created; rooms still waiting for their second player are closed, running ones go on.
  void Drain();
  bool Draining() const { return draining_; }
  // Nothing left to serve: a draining server may stop. A room is kept while its match is re-played.
  bool Idle() const { return rooms_.empty() && clients_.empty(); }
  std::size_t RoomCount() const { return rooms_.size(); }
  // Rooms whose match the referee re-plays, or whose verdict Update has not handed on yet.
  std::size_t Judging() const;

 private:
  struct Client {
    std::unique_ptr<Connection> connection;
    RateLimit limit;
    double joinedAt = 0;
    std::string room;  // empty until its hello made or joined one
    int side = 0;
    bool saidBye = false;  // left on purpose: his seat is not kept
  };
  struct Room {
    std::array<int, 2> players = {-1, -1};  // client ids; -1 before joining and after leaving
    std::array<bool, 2> joined = {false, false};
    double createdAt = 0, startedAt = -1;
    InputLog inputs;
    long long messages = 0, bytes = 0, limited = 0;
    PlayedMatch played;  // its seed, its fingerprints and the players' reports; the inputs are the room's
    bool judging = false;                                 // the referee has its match
    std::optional<std::array<MatchVerdict, 2>> verdicts;  // once judged
    std::array<std::string, 2> seats;           // the tokens that take each seat again
    std::array<double, 2> droppedAt = {-1, -1};  // while a seat is kept for its dropped player
  };

  void Read(int id, Client& client);
  void Welcome(int id, Client& client, const Hello& hello);
  void Relay(Client& client, Room& room, const RelayMessage& message);
  void Refuse(Client& client, const std::string& reason);
  // Why a hello cannot be served; empty when it can.
  std::string Mismatch(const Hello& hello) const;
  void Leave(int id, Client& client);
  // Takes a dropped player back into his seat; false when the hello names no seat kept for it.
  bool Rejoin(int id, Client& client, const Hello& hello);
  // A seat kept too long, or left mid-match: the match goes to the other player.
  void Forfeit(Room& room, int side);
  // A player still in the match: connected, or dropped with his seat kept.
  static bool Present(const Room& room, int side) { return room.players[side] >= 0 || room.droppedAt[side] >= 0; }
  void EndRoom(const std::string& code, const std::string& why);
  // Once every player still there has said the match ended, and the log holds every tick up to there: the
  // referee's turn.
  void JudgeWhenOver(Room& room);
  // The referee's verdict to each player still there.
  void Announce(const RefereeThread::Judged& judged);

  RelaySettings settings_;
  Clock clock_;
  RoomEnded ended_;
  bool draining_ = false;
  int nextId_ = 0;
  std::map<int, Client> clients_;
  std::map<std::string, Room> rooms_;
  std::unique_ptr<RefereeThread> referee_;  // none without a referee: no match is judged
};

}  // namespace engine::net
