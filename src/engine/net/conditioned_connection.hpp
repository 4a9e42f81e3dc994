// The network conditioner: a connection wrapped so that its messages, both ways, arrive late (latency plus or
// minus jitter, in order, as over one TCP stream) or not at all (loss), as over a poor line; for tests and trials.
// Loss may be kept to the messages a protocol sends unreliably (the rest would go over a reliable channel).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/net/connection.hpp"

namespace engine::net {

struct LinkConditions {
  double latency = 0;  // seconds, each way
  double jitter = 0;   // seconds either side of the latency, drawn evenly
  double loss = 0;     // share of messages lost, each way, 0 to 1
};

// "80:20:2" (milliseconds of latency, of jitter, percent lost); nothing when it is not that.
std::optional<LinkConditions> ParseLinkConditions(std::string_view text);

class ConditionedConnection final : public Connection {
 public:
  using Clock = std::function<double()>;  // seconds
  // Which messages may be lost; none given: any.
  using MayBeLost = std::function<bool(std::string_view message)>;
  ConditionedConnection(std::unique_ptr<Connection> inner, LinkConditions conditions, std::uint64_t seed, Clock clock,
                        MayBeLost mayBeLost = {});

  bool Send(std::string message) override;
  std::optional<std::string> Receive() override;
  // A close comes after the messages held back before it, as it would down the same line.
  State GetState() const override {
    return inner_->GetState() == State::Closed && !incoming_.empty() ? State::Open : inner_->GetState();
  }
  std::string Error() const override { return inner_->Error(); }
  void Close() override { inner_->Close(); }

 private:
  struct Held {
    double due;
    std::string message;
  };
  // Hands over what is due each way and takes in what has arrived.
  void Pump();
  // When a message let through now is due, or none when it is lost.
  std::optional<double> DueTime(double& lastDue, std::string_view message);

  std::unique_ptr<Connection> inner_;
  LinkConditions conditions_;
  std::mt19937_64 random_;
  Clock clock_;
  MayBeLost mayBeLost_;
  std::deque<Held> outgoing_, incoming_;
  double lastOutgoing_ = 0, lastIncoming_ = 0;
};

}  // namespace engine::net
