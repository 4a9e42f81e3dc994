// Advertising: what the game asks of an advertising component (banner, full-screen advert, the store's rating
// page, rewarded videos), and the off switch: no adverts, and every rewarded video counts as watched at once.
#pragma once

#include <functional>

namespace engine {

// Called on the main thread with true when the video was watched to the end.
using RewardedCallback = std::function<void(bool watched)>;

class Advertising {
 public:
  virtual ~Advertising() = default;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ShowFullScreen() = 0;
  virtual void OpenRating() = 0;
  virtual void ShowRewardedVideo(RewardedCallback done) = 0;
};

// Adverts switched off: nothing shows, and no reward is locked behind a video.
class AdvertsOff final : public Advertising {
 public:
  void ShowBanner() override {}
  void HideBanner() override {}
  void ShowFullScreen() override {}
  void OpenRating() override;
  void ShowRewardedVideo(RewardedCallback done) override { if (done) done(true); }
};

}  // namespace engine
