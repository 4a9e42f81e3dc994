/*
 * Draws simulated adverts on one canvas that is built at the first request, then shows and hides
 * its parts. For a rewarded video, ShowRewardedVideo stores the callback and resets the countdown,
 * the Countdown component calls TickVideo each frame while the modal is active, and CloseVideo
 * hides the modal and hands watched_ to the callback. pending_ and watched_ belong to the single
 * video that can show at a time.
 */
#include "engine/ads/simulated_advertising.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/ui_factory.hpp"

namespace engine {
namespace {

constexpr Color kShade{0, 0, 0, 0.82f};
constexpr Color kCardColor{0.96f, 0.95f, 0.92f, 1};
constexpr Color kInk{0.12f, 0.12f, 0.16f, 1};
constexpr Color kAccent{0.95f, 0.45f, 0.12f, 1};

// Counts real seconds down while its object is shown and reports what is left each frame.
class Countdown : public Component {
 public:
  float remaining = 0;
  std::function<void(float)> onTick;
  void Update() override {
    // Unscaled time keeps the countdown going while the game's time scale is zero. The clamp stops
    // it at exactly 0, the value TickVideo takes as the end.
    remaining = std::max(0.0f, remaining - time().unscaledDeltaTime);
    if (onTick) onTick(remaining);
  }
};

// A hidden full-screen shade that catches every touch, with a titled card on it; returns the card.
GameObject& CreateModal(GameObject& canvas, const char* name, const char* title) {
  GameObject& shade = ui::CreateImage(canvas, name, UiLayout::Fill(), kShade).gameObject();
  GameObject& card =
      ui::CreateImage(shade, "Card", UiLayout::At({0.5f, 0.5f}, {}, {760, 440}), kCardColor).gameObject();
  ui::CreateText(card, "Title", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-80, 60}}, title, 40, kInk).bold = true;
  shade.SetActive(false);
  return card;
}

// CreateModal returns the card so that content can be put on it, but showing and hiding must act
// on its parent, the shade, to cover both.
GameObject& ShadeOf(GameObject& card) { return card.transform().Parent()->gameObject(); }

}  // namespace

void SimulatedAdvertising::EnsureBuilt() {
  // The banner, card and video are built together under this canvas, so its presence stands for
  // all three.
  if (canvas_) return;
  Scene::Batch batch(scene_);
  GameObject& canvas = ui::CreateCanvas(scene_, "Adverts", kSortingOrder).gameObject();
  canvas_ = &canvas;
  BuildBanner(canvas);
  BuildCard(canvas);
  BuildVideo(canvas);
}

void SimulatedAdvertising::BuildBanner(GameObject& canvas) {
  Image& strip =
      ui::CreateImage(canvas, "Banner", {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 72}}, {0.1f, 0.12f, 0.2f, 0.95f});
  ui::CreateText(strip.gameObject(), "Label", UiLayout::Fill(), "Advertisement  ·  your banner here", 26,
                 {0.85f, 0.88f, 1, 1});
  banner_ = &strip.gameObject();
  strip.gameObject().SetActive(false);
}

void SimulatedAdvertising::BuildCard(GameObject& canvas) {
  GameObject& card = CreateModal(canvas, "FullScreenAdvert", "Advertisement");
  ui::CreateText(card, "Body", UiLayout::At({0.5f, 0.5f}, {0, 10}, {660, 160}),
                 "A full-screen advert would play here.\nSkip it to go back to the game.", 28, kInk);
  Button& skip = ui::CreateButton(card, "Skip", UiLayout::At({0.5f, 1}, {0, -36}, {240, 80}), kAccent, "Skip ›", 30);
  skip.onClick.Add(this, [this] {
    if (card_) card_->SetActive(false);
  });
  skip_ = &skip;
  card_ = &ShadeOf(card);
}

void SimulatedAdvertising::BuildVideo(GameObject& canvas) {
  GameObject& card = CreateModal(canvas, "RewardedVideo", "Rewarded video");
  GameObject& modal = ShadeOf(card);
  videoStatus_ = &ui::CreateText(card, "Status", UiLayout::At({0.5f, 0.5f}, {0, -30}, {660, 80}), "", 30, kInk);
  ui::CreateImage(card, "BarBack", UiLayout::At({0.5f, 0.5f}, {0, 50}, {600, 28}), {0.8f, 0.8f, 0.8f, 1});
  videoBar_ = &ui::CreateImage(card, "Bar", UiLayout::At({0.5f, 0.5f}, {0, 50}, {600, 28}), kAccent);
  Button& close = ui::CreateButton(card, "Close", UiLayout::At({0.5f, 1}, {0, -36}, {240, 80}), kInk, "Close", 30);
  close.onClick.Add(this, [this] { CloseVideo(); });
  videoClose_ = &close;
  auto& countdown = modal.AddComponent<Countdown>();
  countdown.onTick = [this](float remaining) { TickVideo(remaining); };
  video_ = &modal;
}

void SimulatedAdvertising::ShowBanner() {
  EnsureBuilt();
  banner_->SetActive(true);
}

void SimulatedAdvertising::HideBanner() {
  // Hiding does not call EnsureBuilt: a banner that was never made needs no canvas.
  if (banner_) banner_->SetActive(false);
}

void SimulatedAdvertising::ShowFullScreen() {
  EnsureBuilt();
  card_->SetActive(true);
}

void SimulatedAdvertising::OpenRating() { log::Info("adverts: the store's rating page would open here"); }

void SimulatedAdvertising::ShowRewardedVideo(RewardedCallback done) {
  EnsureBuilt();
  // Tested before pending_ is overwritten, so the video already running keeps its callback.
  if (VideoShowing()) {
    log::Warn("adverts: a rewarded video is already showing; the new request is refused");
    if (done) done(false);
    return;
  }
  pending_ = std::move(done);
  watched_ = false;
  video_->GetComponent<Countdown>()->remaining = videoSeconds_;
  // Refreshes the text and bar before the modal appears; otherwise the end state of the previous
  // video could show until the first Update.
  TickVideo(videoSeconds_);
  video_->SetActive(true);
}

void SimulatedAdvertising::TickVideo(float remaining) {
  watched_ = remaining <= 0;
  // Rounding up means 0 s is never shown before the reward is earned: with 3.2 seconds left it
  // says 4 s.
  if (Text* status = videoStatus_.Get())
    status->text = watched_ ? "Reward earned! Close to collect it."
                            : fmt::format("Reward in {} s", static_cast<int>(std::ceil(remaining)));
  // The bar fills as time runs out: 3.2 seconds left of 5 gives 1 - 0.64 = 0.36. A video length of
  // zero skips the division and shows a full bar.
  if (Image* bar = videoBar_.Get()) bar->fillAmount = videoSeconds_ > 0 ? 1 - remaining / videoSeconds_ : 1;
}

void SimulatedAdvertising::CloseVideo() {
  if (video_) video_->SetActive(false);
  // The modal is hidden and the callback taken out before it is called, so a callback that asks
  // for another video is accepted and its new pending_ is not wiped afterwards.
  RewardedCallback done = std::move(pending_);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  pending_ = nullptr;
  if (done) done(watched_);
}

}  // namespace engine
