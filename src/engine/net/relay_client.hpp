// A player's side of the relay protocol: says hello once the connection opens, creates or joins a room, learns
// its side and the match seed, measures the round trip to the server, carries the rollback session's input
// messages both ways, and reports the match's end and hears the server's verdict on it.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/connection.hpp"
#include "engine/net/relay_protocol.hpp"

namespace engine::net {

class RelayClient {
 public:
  enum class Phase { Connecting, Waiting, Playing, Over };
  using Clock = std::function<double()>;  // seconds
  // A new connection to the same server, for taking the seat again after the connection dropped mid-match.
  using Reconnect = std::function<std::unique_ptr<Connection>()>;

  // `hello.room` empty creates a room, a code joins one. Without `reconnect` a dropped connection ends the session.
  // A server that has not made or found the room within 10 s ends it too.
  RelayClient(std::unique_ptr<Connection> connection, Hello hello, Clock clock, Reconnect reconnect = {},
              double rejoinSeconds = 10);

  // Reads what came and answers it; pings the server every half second.
  void Update();
  // Inputs messages of the other player since the last call (while playing).
  std::vector<rollback::InputMessage> TakeInputs();
  void Send(const rollback::InputMessage& message);
  // This player's match ended: how, for the server's referee.
  void SendOver(const MatchReport& report);
  // This player's match is over: tells the server, which closes the connection.
  void SayBye();

  Phase GetPhase() const { return phase_; }
  const std::string& RoomCode() const { return room_; }
  int Side() const { return side_; }
  const std::string& Seed() const { return seed_; }
  // What both sides' players wear (side 0's first), once the match started.
  const std::array<PlayerLook, 2>& Looks() const { return looks_; }
  // Why the session is over, or that the other player left; empty otherwise.
  const std::string& Problem() const { return problem_; }
  bool OtherLeft() const { return otherLeft_; }
  // The other player's connection dropped and his seat is kept for him: the match waits.
  bool OtherAway() const { return otherAway_; }
  // This player's connection dropped and is being made again; the match waits.
  bool Rejoining() const { return rejoinBy_ >= 0; }
  // The smoothed round trip to the server in seconds; negative until a pong came back.
  double RoundTrip() const { return roundTrip_; }
  int Pongs() const { return pongs_; }
  // The server's word on the match, once it has re-played it.
  const std::optional<MatchVerdict>& Verdict() const { return verdict_; }

 private:
  void Handle(const RelayMessage& message);
  void End(std::string problem);
  // The connection closed: mid-match it is made again while the seat is kept, else the session ends.
  void Dropped();

  std::unique_ptr<Connection> connection_;
  Hello hello_;
  Clock clock_;
  Reconnect reconnect_;
  double rejoinSeconds_;
  double rejoinBy_ = -1;  // while rejoining: the time the seat stops being kept
  double retryAt_ = 0;
  double answerBy_;  // the server must have made or found the room by then
  Phase phase_ = Phase::Connecting;
  std::string room_, seed_, seat_, problem_;
  int side_ = 0;
  std::array<PlayerLook, 2> looks_{};
  bool otherLeft_ = false, otherAway_ = false;
  std::vector<rollback::InputMessage> inputs_;
  std::optional<MatchVerdict> verdict_;
  long long nextPing_ = 0;
  double lastPingAt_ = -1;
  std::map<long long, double> pingsOut_;
  double roundTrip_ = -1;
  int pongs_ = 0;
};

}  // namespace engine::net
