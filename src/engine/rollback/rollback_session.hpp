// Rollback netcode over any deterministic two-player simulation: inputs tied to ticks, running ahead on the local
// input while predicting the remote one, rolling back and re-simulating when a late remote input differs; or, for a
// simulation that cannot save itself, lockstep: every tick waits for both inputs.
#pragma once

#include <cstdint>
#include <functional>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine::rollback {

using Tick = std::int64_t;
using Input = std::uint32_t;  // one tick of one side's controls, as bits

// What rollback needs of a simulation: a whole state that can be saved and restored, a step that takes both sides'
// inputs (side 0 first), and a fingerprint of the state for comparing two copies.
class Simulation {
 public:
  virtual ~Simulation() = default;
  virtual std::string Save() const = 0;
  virtual void Load(const std::string& state) = 0;
  virtual void Step(Input side0, Input side1) = 0;
  virtual std::uint64_t Fingerprint() const = 0;
};

struct SessionSettings {
  int localSide = 0;          // 0 or 1
  int inputDelay = 2;         // ticks between pressing and playing a local input
  // Ticks the session runs ahead of the last remote input it has. 0 is lockstep: no tick is stepped on a guessed
  // remote input, so the simulation is never asked to save or load its state.
  int maxRollback = 8;
  int fingerprintEvery = 60;  // ticks between fingerprints sent to the other side (a second at 60 steps)
};

// How a session has gone.
struct SessionCounters {
  std::int64_t rollbacks = 0;    // times a late input forced a re-simulation
  std::int64_t resimulated = 0;  // ticks stepped again because of them
  std::int64_t stalls = 0;       // frames that could not advance: too far ahead of the remote inputs
  std::int64_t mismatches = 0;   // fingerprints of the other side that differed from ours
};

// The input delay for a measured round trip to the other side: the part of the one-way time that rollback does
// not hide, so that at most a few ticks are ever rolled back; at least one tick, at most `maxDelay`.
int InputDelayFor(double roundTripSeconds, double tickSeconds, int rollbackTicks = 6, int maxDelay = 8);

// One message between the two sides.
struct InputMessage {
  Tick from = 0;  // the tick of inputs[0]
  std::vector<Input> inputs;
  Tick received = 0;  // the sender has every input of the receiver before this tick
  std::vector<std::pair<Tick, std::uint64_t>> fingerprints;  // of the sender's state after each tick
};

class RollbackSession {
 public:
  RollbackSession(Simulation& simulation, SessionSettings settings);

  // One tick: takes the local input (played `inputDelay` ticks later), then steps once, rolling back first when a
  // late remote input proved a prediction wrong. False, and nothing stepped, while the remote side lags too far.
  bool Advance(Input local);
  // What to send the other side now: every local input it has not acknowledged (at most `maxInputs`, the oldest
  // first: a lost message costs nothing once a later one arrives), what this side has received, and the
  // fingerprints of the last few ticks that became final (a few copies of each: a lost one costs nothing).
  InputMessage Outgoing(std::size_t maxInputs = 64);
  // A message of the other side: repeated or old inputs are ignored, so messages may be lost or repeated.
  void Receive(const InputMessage& message);
  // Called with the tick and both fingerprints when the two sides disagree: a desync, never ignored.
  void OnMismatch(std::function<void(Tick, std::uint64_t ours, std::uint64_t theirs)> handler) {
    onMismatch_ = std::move(handler);
  }

  Tick CurrentTick() const { return tick_; }
  const SessionCounters& Counters() const { return counters_; }

 private:
  void AddRemoteInput(Tick tick, Input input);
  void AddRemoteFingerprint(Tick tick, std::uint64_t fingerprint);
  Input LocalAt(Tick tick) const;
  Input RemoteGuessAt(Tick tick) const;
  void StepTick();
  void RollBackIfWrong();
  void FinishConfirmedTicks();
  void CompareFingerprint(Tick tick);

  Simulation& simulation_;
  SessionSettings settings_;
  Tick tick_ = 0;                // ticks stepped: the next one to step
  std::map<Tick, Input> local_;  // from acknowledged_ on
  Tick acknowledged_ = 0;
  std::map<Tick, Input> remote_;  // every remote input received that is still needed
  Tick confirmedUpTo_ = 0;        // remote inputs before this tick are all in
  Input lastConfirmedRemote_ = 0;
  std::map<Tick, Input> played_;           // the remote input each unconfirmed tick was stepped with
  std::map<Tick, std::string> saved_;      // the state before each tick stepped on a guess
  Tick firstWrong_ = -1;                   // earliest tick stepped with a wrong guess, -1 when none
  std::map<Tick, std::uint64_t> pending_;  // fingerprints of ticks that may still be rolled back
  std::map<Tick, std::uint64_t> ours_, theirs_;
  std::deque<std::pair<Tick, std::uint64_t>> recent_;  // the latest final ones, sent with every message
  Tick compared_ = -1;                                 // fingerprints up to this tick are settled
  SessionCounters counters_;
  std::function<void(Tick, std::uint64_t, std::uint64_t)> onMismatch_;
};

// The sync test: steps `simulation` through the inputs, and at every tick goes back `distance` ticks, loads the
// state saved there and steps again; the first tick whose fingerprint then differs from the straight run's, or -1.
Tick FirstUnstableTick(Simulation& simulation, const std::vector<std::pair<Input, Input>>& inputs, int distance);

}  // namespace engine::rollback
