// SimulatedAdvertising: the desktop stand-in for an ad network, drawn with our own UI on a canvas above the
// game: a banner strip, a skippable full-screen card, and a rewarded video that is a countdown with a close
// button (closing before the end reports not watched). The rating link is a log line.
#pragma once

#include "engine/ads/advertising.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace engine {

class Scene;

class SimulatedAdvertising final : public Advertising {
 public:
  static constexpr int kSortingOrder = 1000;  // above every game canvas

  explicit SimulatedAdvertising(Scene& scene, float videoSeconds = 5) : scene_(scene), videoSeconds_(videoSeconds) {}

  void ShowBanner() override;
  void HideBanner() override;
  void ShowFullScreen() override;
  void OpenRating() override;
  // A second request while a video is showing is refused at once (reported not watched).
  void ShowRewardedVideo(RewardedCallback done) override;

  bool BannerShowing() const { return Showing(banner_); }
  bool FullScreenShowing() const { return Showing(card_); }
  bool VideoShowing() const { return Showing(video_); }
  // The buttons a player presses, for tests that press them.
  Button* VideoCloseButton() const { return videoClose_.Get(); }
  Button* SkipButton() const { return skip_.Get(); }

 private:
  struct Parts;
  // Builds the advert canvas when it is missing (first use, or after the scene was rebuilt).
  void EnsureBuilt();
  void BuildBanner(GameObject& canvas);
  void BuildCard(GameObject& canvas);
  void BuildVideo(GameObject& canvas);
  void TickVideo(float remaining);
  void CloseVideo();
  static bool Showing(const Ref<GameObject>& part) { return part && part->ActiveSelf(); }

  Scene& scene_;
  float videoSeconds_;
  Ref<GameObject> canvas_;
  Ref<GameObject> banner_;
  Ref<GameObject> card_;
  Ref<GameObject> video_;
  Ref<Text> videoStatus_;
  Ref<Image> videoBar_;
  Ref<Button> videoClose_;
  Ref<Button> skip_;
  RewardedCallback pending_;
  bool watched_ = false;
};

}  // namespace engine
