#include "engine/rollback/rollback_session.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>

namespace engine::rollback {
namespace {

// Messages carry each final fingerprint this many times.
constexpr std::size_t kFingerprintCopies = 3;
// The other side runs at most its input delay and its rollback ahead of this one; anything said about ticks
// further ahead is not kept, so a peer cannot make this side hold more than a few seconds of its messages.
constexpr Tick kFurthestAhead = 256;

template <typename Map>
void EraseBefore(Map& map, Tick tick) {
  map.erase(map.begin(), map.lower_bound(tick));
}

}  // namespace

int InputDelayFor(double roundTripSeconds, double tickSeconds, int rollbackTicks, int maxDelay) {
  const double oneWayTicks = std::ceil(roundTripSeconds / 2 / tickSeconds);
  return static_cast<int>(std::clamp(oneWayTicks - rollbackTicks, 1.0, static_cast<double>(maxDelay)));
}

RollbackSession::RollbackSession(Simulation& simulation, SessionSettings settings)
    : simulation_(simulation), settings_(settings) {
  assert(settings_.localSide == 0 || settings_.localSide == 1);
  assert(settings_.inputDelay >= 0 && settings_.maxRollback >= 0 && settings_.fingerprintEvery >= 1);
  // In lockstep each side steps a tick only with the other's input of it, which must then be sent ahead of time.
  assert(settings_.maxRollback > 0 || settings_.inputDelay >= 1);
}

bool RollbackSession::Advance(Input local) {
  RollBackIfWrong();
  FinishConfirmedTicks();
  if (tick_ - confirmedUpTo_ >= settings_.maxRollback) {
    ++counters_.stalls;
    return false;
  }
  local_[tick_ + settings_.inputDelay] = local;
  StepTick();
  FinishConfirmedTicks();
  return true;
}

void RollbackSession::AddRemoteInput(Tick tick, Input input) {
  if (tick < confirmedUpTo_ || tick > tick_ + kFurthestAhead || remote_.contains(tick)) return;
  remote_[tick] = input;
  if (const auto played = played_.find(tick); played != played_.end() && played->second != input)
    firstWrong_ = firstWrong_ < 0 ? tick : std::min(firstWrong_, tick);
  for (auto next = remote_.find(confirmedUpTo_); next != remote_.end() && next->first == confirmedUpTo_; ++next) {
    lastConfirmedRemote_ = next->second;
    ++confirmedUpTo_;
  }
}

void RollbackSession::AddRemoteFingerprint(Tick tick, std::uint64_t fingerprint) {
  if (tick <= compared_ || tick > tick_ + kFurthestAhead) return;
  theirs_[tick] = fingerprint;
  CompareFingerprint(tick);
}

InputMessage RollbackSession::Outgoing(std::size_t maxInputs) {
  InputMessage message{acknowledged_, {}, confirmedUpTo_, {recent_.begin(), recent_.end()}};
  for (Tick t = acknowledged_; t < tick_ + settings_.inputDelay && message.inputs.size() < maxInputs; ++t)
    message.inputs.push_back(LocalAt(t));
  return message;
}

void RollbackSession::Receive(const InputMessage& message) {
  for (std::size_t i = 0; i < message.inputs.size(); ++i)
    AddRemoteInput(message.from + static_cast<Tick>(i), message.inputs[i]);
  acknowledged_ = std::max(acknowledged_, std::min(message.received, tick_ + settings_.inputDelay));
  for (const auto& [tick, fingerprint] : message.fingerprints) AddRemoteFingerprint(tick, fingerprint);
}

Input RollbackSession::LocalAt(Tick tick) const {
  const auto found = local_.find(tick);
  return found == local_.end() ? 0 : found->second;  // before the first input lands: nothing pressed
}

// Known remote inputs are played as they are; a missing one is guessed as the latest one known before it.
Input RollbackSession::RemoteGuessAt(Tick tick) const {
  const auto after = remote_.upper_bound(tick);
  return after == remote_.begin() ? lastConfirmedRemote_ : std::prev(after)->second;
}

void RollbackSession::StepTick() {
  const Tick t = tick_;
  const Input remote = RemoteGuessAt(t);
  // Only a tick stepped on a guess can be rolled back: the state before it is kept, and what was guessed.
  if (t >= confirmedUpTo_) {
    saved_[t] = simulation_.Save();
    played_[t] = remote;
  } else {
    played_.erase(t);
  }
  const Input local = LocalAt(t);
  if (settings_.localSide == 0) simulation_.Step(local, remote);
  else simulation_.Step(remote, local);
  ++tick_;
  if ((t + 1) % settings_.fingerprintEvery == 0) pending_[t] = simulation_.Fingerprint();
}

void RollbackSession::RollBackIfWrong() {
  if (firstWrong_ < 0) return;
  const Tick end = tick_;
  simulation_.Load(saved_.at(firstWrong_));
  tick_ = std::exchange(firstWrong_, -1);
  ++counters_.rollbacks;
  counters_.resimulated += end - tick_;
  while (tick_ < end) StepTick();
}

// Ticks before every remote input still missing can no longer change: their fingerprints are final, and what
// was kept to roll them back goes.
void RollbackSession::FinishConfirmedTicks() {
  const Tick settled = std::min(confirmedUpTo_, tick_);
  for (auto it = pending_.begin(); it != pending_.end() && it->first < settled; it = pending_.erase(it)) {
    ours_[it->first] = it->second;
    recent_.emplace_back(it->first, it->second);
    if (recent_.size() > kFingerprintCopies) recent_.pop_front();
    CompareFingerprint(it->first);
  }
  EraseBefore(saved_, settled);
  EraseBefore(played_, settled);
  EraseBefore(remote_, settled);
  EraseBefore(local_, std::min(settled, acknowledged_));
}

void RollbackSession::CompareFingerprint(Tick tick) {
  const auto ours = ours_.find(tick), theirs = theirs_.find(tick);
  if (ours == ours_.end() || theirs == theirs_.end()) return;
  if (ours->second != theirs->second) {
    ++counters_.mismatches;
    if (onMismatch_) onMismatch_(tick, ours->second, theirs->second);
  }
  compared_ = tick;
  EraseBefore(ours_, tick + 1);
  EraseBefore(theirs_, tick + 1);
}

Tick FirstUnstableTick(Simulation& simulation, const std::vector<std::pair<Input, Input>>& inputs, int distance) {
  std::vector<std::string> before;
  std::vector<std::uint64_t> fingerprints;
  for (std::size_t t = 0; t < inputs.size(); ++t) {
    before.push_back(simulation.Save());
    simulation.Step(inputs[t].first, inputs[t].second);
    fingerprints.push_back(simulation.Fingerprint());
    if (t + 1 < static_cast<std::size_t>(distance)) continue;
    const std::size_t from = t + 1 - distance;
    simulation.Load(before[from]);
    for (std::size_t again = from; again <= t; ++again) {
      simulation.Step(inputs[again].first, inputs[again].second);
      if (simulation.Fingerprint() != fingerprints[again]) return static_cast<Tick>(again);
    }
  }
  return -1;
}

}  // namespace engine::rollback
