/*
 * Delays or drops messages by giving each one a due time and holding it in a queue for its
 * direction. Send and Receive both run Pump, which passes on the outgoing messages that are due
 * and gives new arrivals their own due times. Nothing moves between those calls, so a user has to
 * keep calling Receive even when it expects no message. Both directions draw from one random
 * generator but keep separate last due times.
 */
#include "engine/net/conditioned_connection.hpp"

#include <algorithm>
#include <charconv>

namespace engine::net {
namespace {

std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number, so "80ms" and an empty part are refused. Writing the test as
  // !(value >= 0) refuses NaN as well as negatives.
  if (error != std::errc{} || end != text.data() + text.size() || !(value >= 0)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<LinkConditions> ParseLinkConditions(std::string_view text) {
  // For "80:20:2" the colons are at 2 and 5. With no colon, first + 1 wraps round to 0, which is
  // harmless as the next line refuses the text. A third colon lands in the loss part and fails
  // there.
  const std::size_t first = text.find(':'), second = text.find(':', first + 1);
  if (first == std::string_view::npos || second == std::string_view::npos) return std::nullopt;
  const auto latency = ParseNumber(text.substr(0, first));
  const auto jitter = ParseNumber(text.substr(first + 1, second - first - 1));
  const auto loss = ParseNumber(text.substr(second + 1));
  // Jitter may not exceed latency, so that a delay cannot fall below zero.
  if (!latency || !jitter || !loss || *jitter > *latency || *loss > 100) return std::nullopt;
  return LinkConditions{*latency / 1000, *jitter / 1000, *loss / 100};
}

ConditionedConnection::ConditionedConnection(std::unique_ptr<Connection> inner, LinkConditions conditions,
                                             std::uint64_t seed, Clock clock, MayBeLost mayBeLost)
    : inner_(std::move(inner)),
      conditions_(conditions),
      random_(seed),
      clock_(std::move(clock)),
      mayBeLost_(std::move(mayBeLost)) {}

std::optional<double> ConditionedConnection::DueTime(double& lastDue, std::string_view message) {
  std::uniform_real_distribution<double> unit(0, 1);
  // The draw lies from 0 up to but not including 1, so a loss of 0 drops nothing and a loss of 1
  // drops every message that may be lost.
  if (unit(random_) < conditions_.loss && (!mayBeLost_ || mayBeLost_(message))) return std::nullopt;
  // The bracket runs from -1 to 1: a latency of 0.08 with a jitter of 0.02 gives 0.06 to 0.10
  // seconds.
  const double delay = conditions_.latency + conditions_.jitter * (2 * unit(random_) - 1);
  // One stream keeps its order: a message never overtakes the one before it.
  lastDue = std::max(lastDue, clock_() + delay);
  return lastDue;
}

bool ConditionedConnection::Send(std::string message) {
  if (message.size() > kMaxMessageBytes || inner_->GetState() != State::Open) return false;
  // A lost message still returns true, as the sender on a real line could not tell.
  if (const auto due = DueTime(lastOutgoing_, message)) outgoing_.push_back({*due, std::move(message)});
  Pump();
  return true;
}

std::optional<std::string> ConditionedConnection::Receive() {
  Pump();
  if (incoming_.empty() || incoming_.front().due > clock_()) return std::nullopt;
  std::string message = std::move(incoming_.front().message);
  incoming_.pop_front();
  return message;
}

void ConditionedConnection::Pump() {
  const double now = clock_();
  // Due times in a queue never decrease, so once the front is not due, nothing behind it is.
  while (!outgoing_.empty() && outgoing_.front().due <= now) {
    inner_->Send(std::move(outgoing_.front().message));
    outgoing_.pop_front();
  }
  // An arrival's delay counts from the moment it is taken here, so rare calls add to it.
  while (auto arrived = inner_->Receive())
    if (const auto due = DueTime(lastIncoming_, *arrived)) incoming_.push_back({*due, std::move(*arrived)});
}

}  // namespace engine::net
