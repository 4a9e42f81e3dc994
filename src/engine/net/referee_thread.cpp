/*
 * Matches pass from the submitting thread to one worker and verdicts pass back, with the queue,
 * the results and the stop flag guarded by a single mutex.
 */
#include "engine/net/referee_thread.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/net/relay_server.hpp"

namespace engine::net {

RefereeThread::RefereeThread(Referee referee) : referee_(std::move(referee)), worker_([this] { Work(); }) {}

RefereeThread::~RefereeThread() {
  {
    const std::scoped_lock lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void RefereeThread::Submit(PlayedMatch match) {
  {
    const std::scoped_lock lock(mutex_);
    queue_.push_back(std::move(match));
  }
  wake_.notify_one();
}

std::vector<RefereeThread::Judged> RefereeThread::TakeJudged() {
  const std::scoped_lock lock(mutex_);
  return std::exchange(judged_, {});
}

void RefereeThread::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const PlayedMatch match = std::move(queue_.front());
    queue_.pop_front();
    // The re-play runs unlocked, so Submit and TakeJudged wait for a queue step at most, not for a
    // whole match.
    lock.unlock();
    // The verdicts start at their defaults and stay so when the referee throws a std::exception;
    // the room still gets its entry in judged_.
    Judged judged{match.room, {}};
    try {
      judged.verdicts = referee_(match);
    } catch (const std::exception& e) {
      // A match the game cannot play again: nobody is told he won, nor that his match was the re-play's.
      log::Error("the re-play of room {} failed: {}", match.room, e.what());
    }
    lock.lock();
    judged_.push_back(std::move(judged));
  }
}

}  // namespace engine::net
