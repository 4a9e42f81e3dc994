// Rollback sessions: a sync test that goes back and re-steps at every tick, two sessions whose remote inputs
// always arrive late and differ from the guess (a rollback at every tick) agreeing with a run without rollback,
// a desync reported, the stall when the other side lags, lockstep that never saves or loads a state, and the input
// delay chosen from a round trip.
#include "engine/rollback/rollback_session.hpp"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>

#include "engine/rollback/duel_simulation.hpp"

namespace engine::rollback {
namespace {

using engine::testing::DuelSimulation;
using engine::testing::InputPairs;
using engine::testing::RandomInputs;
using engine::testing::StraightRun;

constexpr int kMatchTicks = 60 * 60;  // a minute of play at 60 steps

TEST(SyncTest, EveryRollbackDistanceReplaysTheSameStates) {
  const InputPairs inputs = RandomInputs(kMatchTicks, 5, 1);
  for (int distance : {1, 2, 8}) {
    DuelSimulation simulation;
    EXPECT_EQ(FirstUnstableTick(simulation, inputs, distance), -1) << "distance " << distance;
  }
}

TEST(SyncTest, FindsAStateThatSavingLeavesOut) {
  DuelSimulation forgetful(/*forgetsRandomState=*/true);
  EXPECT_NE(FirstUnstableTick(forgetful, RandomInputs(600, 5, 1), 4), -1);
}

// The duel, counting how often it was saved and loaded.
class CountedDuel : public DuelSimulation {
 public:
  std::string Save() const override {
    ++saves;
    return DuelSimulation::Save();
  }
  void Load(const std::string& bytes) override {
    ++loads;
    DuelSimulation::Load(bytes);
  }
  mutable int saves = 0;
  int loads = 0;
};

// Two sessions joined by links that hand each message over `lateness` ticks after it was sent.
class TwoSessions {
 public:
  TwoSessions(const InputPairs& inputs, int lateness, int inputDelay, int fingerprintEvery, bool secondDiffers = false,
              int maxRollback = 8)
      : inputs_(inputs),
        lateness_(lateness),
        inputDelay_(inputDelay),
        sessions_{{{first_, {0, inputDelay, maxRollback, fingerprintEvery}},
                   {second_, {1, inputDelay, maxRollback, fingerprintEvery}}}} {
    for (auto& session : sessions_)
      session.OnMismatch([this](Tick tick, std::uint64_t, std::uint64_t) { mismatchedAt.push_back(tick); });
    // The second side's first runner starts elsewhere: the two copies differ from the first tick.
    if (secondDiffers) second_.Step(2, 0);
  }

  // Plays until both sides have stepped `ticks`, each recording the fingerprint of every tick it finished.
  void PlayTo(Tick ticks) {
    for (int frame = 0; sessions_[0].CurrentTick() < ticks || sessions_[1].CurrentTick() < ticks; ++frame) {
      for (int side = 0; side < 2; ++side) Deliver(side, frame);
      for (int side = 0; side < 2; ++side) {
        RollbackSession& session = sessions_[side];
        const std::size_t next = static_cast<std::size_t>(session.CurrentTick() + inputDelay_);
        const auto& pair = inputs_[std::min(next, inputs_.size() - 1)];
        if (session.CurrentTick() < ticks) session.Advance(side == 0 ? pair.first : pair.second);
        InputMessage message = session.Outgoing();
        for (const auto& [tick, fingerprint] : message.fingerprints) finished[side][tick] = fingerprint;
        in_flight_[1 - side].push_back({frame + lateness_, std::move(message)});
      }
    }
  }

  const RollbackSession& Session(int side) const { return sessions_[side]; }
  const CountedDuel& Simulation(int side) const { return side == 0 ? first_ : second_; }
  std::vector<Tick> mismatchedAt;
  std::array<std::map<Tick, std::uint64_t>, 2> finished;  // each side's fingerprints of its final ticks

 private:
  struct Sent {
    int due;
    InputMessage message;
  };
  void Deliver(int side, int frame) {
    auto& queue = in_flight_[side];
    while (!queue.empty() && queue.front().due <= frame) {
      sessions_[side].Receive(queue.front().message);
      queue.pop_front();
    }
  }

  const InputPairs& inputs_;
  int lateness_, inputDelay_;
  CountedDuel first_, second_;
  std::array<RollbackSession, 2> sessions_;
  std::array<std::deque<Sent>, 2> in_flight_;
};

// Both sides change their input at every tick and hear of the other's change `lateness` ticks late: every tick
// rolls back, and the state after every tick is still the one of a run that never rolled back.
TEST(RollbackSessionTest, ARollbackAtEveryTickGivesTheStatesOfARunWithoutRollback) {
  const InputPairs inputs = RandomInputs(kMatchTicks, 1, 7);
  const std::vector<std::uint64_t> straight = StraightRun(inputs);
  for (int lateness : {1, 3, 7}) {
    TwoSessions pair(inputs, lateness, 0, 1);
    pair.PlayTo(kMatchTicks);
    for (int side = 0; side < 2; ++side) {
      const SessionCounters& counters = pair.Session(side).Counters();
      EXPECT_GE(counters.rollbacks, kMatchTicks - 2 * lateness) << "lateness " << lateness;
      EXPECT_LE(counters.resimulated, counters.rollbacks * 8) << "no rollback deeper than 8 ticks";
      EXPECT_EQ(counters.mismatches, 0);
      EXPECT_GE(pair.finished[side].size(), kMatchTicks - 2u * lateness - 2);
      for (const auto& [tick, fingerprint] : pair.finished[side])
        ASSERT_EQ(fingerprint, straight[tick]) << "side " << side << ", tick " << tick << ", lateness " << lateness;
    }
    EXPECT_TRUE(pair.mismatchedAt.empty());
  }
}

TEST(RollbackSessionTest, TwoCopiesThatDifferAreReportedEverySecond) {
  const InputPairs inputs = RandomInputs(600, 4, 3);
  TwoSessions pair(inputs, 2, 2, 60, /*secondDiffers=*/true);
  pair.PlayTo(600);
  ASSERT_FALSE(pair.mismatchedAt.empty());
  EXPECT_EQ(pair.mismatchedAt.front(), 59);  // the first fingerprint, after a second of play
}

TEST(RollbackSessionTest, StallsRatherThanRollBackMoreThanItsLimit) {
  DuelSimulation simulation;
  RollbackSession session(simulation, {0, 0, 8, 60});
  int stepped = 0;
  for (int frame = 0; frame < 20; ++frame) stepped += session.Advance(1);
  EXPECT_EQ(stepped, 8);
  EXPECT_EQ(session.Counters().stalls, 12);
  session.Receive({0, {0, 0, 0, 0}, 0, {}});
  EXPECT_TRUE(session.Advance(1));
}

// Lockstep: each side waits for the other's input of a tick before stepping it. With inputs sent further ahead
// than the link is late, only the wait for the first message stalls; a later link stalls on, and still every
// final state is the straight run's, without one state saved or loaded.
TEST(RollbackSessionTest, LockstepStepsOnlyOnKnownInputsAndNeverSavesAState) {
  const InputPairs inputs = RandomInputs(600, 1, 11);
  struct Case {
    int lateness, inputDelay;
    bool stallsPastTheStart;
  };
  for (const Case c : {Case{2, 3, false}, Case{6, 2, true}}) {
    TwoSessions pair(inputs, c.lateness, c.inputDelay, 1, false, /*maxRollback=*/0);
    pair.PlayTo(600);
    // The ticks before the first input lands are played with nothing pressed.
    InputPairs played = inputs;
    std::fill_n(played.begin(), c.inputDelay, std::pair<Input, Input>{0, 0});
    const std::vector<std::uint64_t> straight = StraightRun(played);
    for (int side = 0; side < 2; ++side) {
      const SessionCounters& counters = pair.Session(side).Counters();
      EXPECT_EQ(counters.rollbacks, 0);
      EXPECT_EQ(counters.stalls > c.lateness, c.stallsPastTheStart)
          << "lateness " << c.lateness << ": " << counters.stalls << " stalls";
      EXPECT_EQ(pair.Simulation(side).saves + pair.Simulation(side).loads, 0);
      EXPECT_GE(pair.finished[side].size(), 590u);
      for (const auto& [tick, fingerprint] : pair.finished[side])
        ASSERT_EQ(fingerprint, straight[tick]) << "side " << side << ", tick " << tick;
    }
    EXPECT_TRUE(pair.mismatchedAt.empty());
  }
}

TEST(InputDelayTest, GrowsWithTheRoundTripPastWhatRollbackHides) {
  struct Case {
    double roundTrip;
    int delay;
  };
  for (const Case& c : {Case{0.0, 1}, Case{0.1, 1}, Case{0.25, 2}, Case{0.32, 4}, Case{2.0, 8}})
    EXPECT_EQ(InputDelayFor(c.roundTrip, 1.0 / 60), c.delay) << c.roundTrip;
}

}  // namespace
}  // namespace engine::rollback
