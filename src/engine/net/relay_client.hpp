// A player's side of the relay protocol: says hello once the connection opens, creates or joins a room, learns
// its side and the match seed, measures the round trip to the server, carries the rollback session's input
// messages both ways, and reports the match's end and hears the server's verdict on it.
#pragma once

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

  // `hello.room` empty creates a room, a code joins one.
  RelayClient(std::unique_ptr<Connection> connection, Hello hello, Clock clock);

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
  // Why the session is over, or that the other player left; empty otherwise.
  const std::string& Problem() const { return problem_; }
  bool OtherLeft() const { return otherLeft_; }
  // The smoothed round trip to the server in seconds; negative until a pong came back.
  double RoundTrip() const { return roundTrip_; }
  int Pongs() const { return pongs_; }
  // The server's word on the match, once it has re-played it.
  const std::optional<MatchVerdict>& Verdict() const { return verdict_; }

 private:
  void Handle(const RelayMessage& message);
  void End(std::string problem);

  std::unique_ptr<Connection> connection_;
  Hello hello_;
  Clock clock_;
  Phase phase_ = Phase::Connecting;
  std::string room_, seed_, problem_;
  int side_ = 0;
  bool otherLeft_ = false;
  std::vector<rollback::InputMessage> inputs_;
  std::optional<MatchVerdict> verdict_;
  long long nextPing_ = 0;
  double lastPingAt_ = -1;
  std::map<long long, double> pingsOut_;
  double roundTrip_ = -1;
  int pongs_ = 0;
};

}  // namespace engine::net
