/*
 * Answers video requests at once with a preset result, or queues them for FinishVideo.
 */
#include "engine/ads/scripted_advertising.hpp"

namespace engine {

void ScriptedAdvertising::ShowRewardedVideo(RewardedCallback done) {
  ++rewardedRequests_;
  if (autoAnswer_) {
    if (done) done(*autoAnswer_);
    return;
  }
  waiting_.push_back(std::move(done));
}

bool ScriptedAdvertising::FinishVideo(bool watched) {
  if (waiting_.empty()) return false;
  // Leaves the queue before it runs, since the callback may request another video.
  RewardedCallback done = std::move(waiting_.front());
  waiting_.pop_front();
  if (done) done(watched);
  return true;
}

}  // namespace engine
