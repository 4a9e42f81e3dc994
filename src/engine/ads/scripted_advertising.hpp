// ScriptedAdvertising: an advertising component for tests. It counts what was asked, keeps rewarded-video
// requests waiting until the test finishes them (or answers them at once when told to).
#pragma once

#include <deque>
#include <optional>

#include "engine/ads/advertising.hpp"

namespace engine {

class ScriptedAdvertising final : public Advertising {
 public:
  void ShowBanner() override { bannerShown_ = true; ++bannerRequests_; }
  void HideBanner() override { bannerShown_ = false; }
  void ShowFullScreen() override { ++fullScreens_; }
  void OpenRating() override { ++ratings_; }
  void ShowRewardedVideo(RewardedCallback done) override;

  // Answer every later request at once with this (empty: keep them waiting).
  void AnswerAtOnce(std::optional<bool> watched) { autoAnswer_ = watched; }
  // Finishes the oldest waiting video; false when none is waiting.
  bool FinishVideo(bool watched);

  std::size_t WaitingVideos() const { return waiting_.size(); }
  int RewardedRequests() const { return rewardedRequests_; }
  bool BannerShown() const { return bannerShown_; }
  int BannerRequests() const { return bannerRequests_; }
  int FullScreens() const { return fullScreens_; }
  int Ratings() const { return ratings_; }

 private:
  std::deque<RewardedCallback> waiting_;
  std::optional<bool> autoAnswer_;
  int rewardedRequests_ = 0;
  bool bannerShown_ = false;
  int bannerRequests_ = 0;
  int fullScreens_ = 0;
  int ratings_ = 0;
};

}  // namespace engine
