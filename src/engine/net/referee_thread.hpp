// The relay's re-plays, away from its network loop: one worker thread takes finished matches from a queue in
// turn, the referee re-plays each, and the verdicts wait for the loop to collect them. The loop never waits.
#pragma once

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/relay_protocol.hpp"

namespace engine::net {

struct PlayedMatch;

// One thread only: a re-play runs the whole game, Box2D with it, whose library keeps counters of its own that
// two worlds stepped at once on two threads would both write.
class RefereeThread {
 public:
  // Re-plays a match and says, for each side, the result and whether that side's fingerprints were the re-play's.
  // Called on the worker thread: it may touch nothing the loop touches.
  using Referee = std::function<std::array<MatchVerdict, 2>(const PlayedMatch& match)>;
  struct Judged {
    std::string room;
    std::array<MatchVerdict, 2> verdicts;
  };

  explicit RefereeThread(Referee referee);
  // The match being re-played is finished; those still queued are dropped.
  ~RefereeThread();
  RefereeThread(const RefereeThread&) = delete;
  RefereeThread& operator=(const RefereeThread&) = delete;

  void Submit(PlayedMatch match);
  // The verdicts reached since the last call, in the order the matches were submitted.
  std::vector<Judged> TakeJudged();

 private:
  void Work();

  Referee referee_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<PlayedMatch> queue_;
  std::vector<Judged> judged_;
  bool stopping_ = false;
  std::thread worker_;  // last: it starts once the rest is built
};

}  // namespace engine::net
