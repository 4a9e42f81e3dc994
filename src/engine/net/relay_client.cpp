/*
 * Runs a player's session as a state machine that moves when Update is polled: each call checks
 * the deadlines, says hello on a newly opened connection, drains the incoming messages through
 * Handle and pings. A closed connection goes to Dropped, which ends the session or swaps in a new
 * connection and sets the phase back to Connecting, so that the next hello asks for the old seat.
 * Over is final: End and SayBye set it, and Update then only drains the connection.
 */
#include "engine/net/relay_client.hpp"

#include <algorithm>
#include <utility>

namespace engine::net {
namespace {

constexpr double kPingEvery = 0.5;
constexpr double kRoundTripWeight = 0.2;  // of each new sample in the smoothed round trip
constexpr std::size_t kPingsKept = 16;    // pings whose pong may still come; older ones count as lost
constexpr double kRetryEvery = 0.5;       // between two attempts at the server while rejoining
// A server that has neither made nor found the room by then is taken for none (a dead address, or something
// else listening there).
constexpr double kAnswerSeconds = 10;

}  // namespace

using Type = RelayMessage::Type;

RelayClient::RelayClient(std::unique_ptr<Connection> connection, Hello hello, Clock clock, Reconnect reconnect,
                         double rejoinSeconds)
    : connection_(std::move(connection)),
      hello_(std::move(hello)),
      clock_(std::move(clock)),
      reconnect_(std::move(reconnect)),
      rejoinSeconds_(rejoinSeconds),
      answerBy_(clock_() + kAnswerSeconds) {}

void RelayClient::Update() {
  if (phase_ == Phase::Over) {
    // A goodbye may still be on its way out through a conditioner, which sends when it is polled.
    while (connection_->Receive()) {}
    return;
  }
  // For a player who joins by code room_ stays empty until Start, so this deadline covers both
  // ways in. It no longer applies while rejoining, when room_ is set and rejoinBy_ counts instead.
  if (room_.empty() && clock_() > answerBy_) return End("the server did not answer within 10 s");
  if (Rejoining() && connection_->GetState() == Connection::State::Closed) return Dropped();
  if (connection_->GetState() == Connection::State::Connecting) return;
  if (phase_ == Phase::Connecting && connection_->GetState() == Connection::State::Open) {
    RelayMessage hello = Simple(Type::Hello);
    hello.hello = hello_;
    connection_->Send(Encode(hello));
    phase_ = Phase::Waiting;
  }
  // What came before a close is read first: a refusal arrives just ahead of it.
  while (auto text = connection_->Receive()) {
    const auto message = Decode(*text);
    if (!message) return End("the server sent a message this client cannot read");
    Handle(*message);
    if (phase_ == Phase::Over) return;
  }
  if (connection_->GetState() == Connection::State::Closed) return Dropped();
  const double now = clock_();
  if (lastPingAt_ < 0 || now - lastPingAt_ >= kPingEvery) {
    RelayMessage ping = Simple(Type::Ping);
    ping.id = nextPing_++;
    if (connection_->Send(Encode(ping))) pingsOut_[ping.id] = now;
    // Ids only grow, so the map's first entry is the oldest ping. At one ping per half second, 16
    // entries reach back about 8 s; a pong later than that finds no entry and is ignored.
    if (pingsOut_.size() > kPingsKept) pingsOut_.erase(pingsOut_.begin());
    lastPingAt_ = now;
  }
}

void RelayClient::Dropped() {
  const double now = clock_();
  const std::string error = connection_->Error();
  const std::string why = error.empty() ? "the server closed the connection" : "the connection failed: " + error;
  if (!Rejoining()) {
    if (phase_ != Phase::Playing || !reconnect_ || seat_.empty()) return End(why);
    rejoinBy_ = now + rejoinSeconds_;
    // A creator's hello had an empty room, which would ask for a new one; the code and the seat
    // make the next hello a return to this match.
    hello_.room = room_;
    hello_.seat = seat_;
  }
  if (now > rejoinBy_) return End("lost the connection to the server: " + why);
  if (now < retryAt_) return;
  retryAt_ = now + kRetryEvery;
  // Connecting makes Update say hello again once the new connection opens. Until Start returns the
  // phase to Playing, Send and SendOver drop what they are given.
  phase_ = Phase::Connecting;
  connection_ = reconnect_();
}

void RelayClient::Handle(const RelayMessage& message) {
  switch (message.type) {
    case Type::Created: room_ = message.text; break;
    case Type::Start:
      side_ = message.side;
      seed_ = message.text;
      seat_ = message.seat;
      looks_ = message.looks;
      if (room_.empty()) room_ = hello_.room;
      phase_ = Phase::Playing;
      // Ends a rejoin as well: a later drop then gets a full new window.
      rejoinBy_ = -1;
      break;
    case Type::Away: otherAway_ = true; break;
    case Type::Back: otherAway_ = false; break;
    case Type::Refused: End("the server refused: " + message.text); break;
    case Type::Pong:
      if (const auto sent = pingsOut_.find(message.id); sent != pingsOut_.end()) {
        const double sample = clock_() - sent->second;
        // The first sample is taken whole. After that, 0.100 s smoothed and a sample of 0.200 s
        // give 0.100 + 0.2 * 0.100 = 0.120 s.
        roundTrip_ = roundTrip_ < 0 ? sample : roundTrip_ + kRoundTripWeight * (sample - roundTrip_);
        ++pongs_;
        pingsOut_.erase(sent);
      }
      break;
    case Type::Inputs:
      if (phase_ == Phase::Playing) inputs_.push_back(message.inputs);
      break;
    case Type::Result: verdict_ = message.verdict; break;
    case Type::Left:
      otherLeft_ = true;
      otherAway_ = false;
      problem_ = "the other player left";
      break;
    default: End("the server sent a message only clients send"); break;
  }
}

std::vector<rollback::InputMessage> RelayClient::TakeInputs() { return std::exchange(inputs_, {}); }

void RelayClient::Send(const rollback::InputMessage& message) {
  if (phase_ != Phase::Playing) return;
  RelayMessage out = Simple(Type::Inputs);
  out.inputs = message;
  // Decode refuses longer lists, so both are cut here. Inputs lose their tail, which leaves the
  // first one and `from` as they were; fingerprints carry their own ticks and lose the oldest
  // entries at the front.
  out.inputs.inputs.resize(std::min(out.inputs.inputs.size(), kMaxInputsPerMessage));
  if (out.inputs.fingerprints.size() > kMaxFingerprintsPerMessage)
    out.inputs.fingerprints.erase(out.inputs.fingerprints.begin(),
                                  out.inputs.fingerprints.end() - kMaxFingerprintsPerMessage);
  connection_->Send(Encode(out));
}

void RelayClient::SendOver(const MatchReport& report) {
  if (phase_ != Phase::Playing) return;
  RelayMessage over = Simple(Type::Over);
  over.report = report;
  connection_->Send(Encode(over));
}

// Leaves the connection open, unlike End, so that Update can go on polling it until the goodbye is
// out.
void RelayClient::SayBye() {
  if (phase_ == Phase::Over) return;
  connection_->Send(Encode(Simple(Type::Bye)));
  phase_ = Phase::Over;
}

// The first ending wins: a later call cannot replace the problem already stored.
void RelayClient::End(std::string problem) {
  if (phase_ == Phase::Over) return;
  phase_ = Phase::Over;
  problem_ = std::move(problem);
  connection_->Close();
}

}  // namespace engine::net
