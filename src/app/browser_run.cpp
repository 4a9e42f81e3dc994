// The program's loop in a browser: frames come on the page's animation frames instead of a loop of its own.
#include <utility>

#include "app/application.hpp"
#include "engine/web/browser_page.hpp"
#include "progression/profile_data.hpp"

namespace hoopduel::app {

// The page switches fullscreen itself, on the tap that asks; a phone's screens tell its on-screen buttons.
void Application::OfferPageServices() {
  host_->scene().SetService<engine::WindowMode>(&pageFullscreen_);
  pageDevices_.touchOnly = engine::web::TouchOnlyDevice();
  host_->scene().SetService<engine::InputDevices>(&pageDevices_);
}

int Application::RunInBrowser() {
  const bool scripted = script_.has_value();
  const int steps = scripted ? engine::web::ScriptedStepsPerAnimationFrame() : 1;
  double previous = engine::web::NowSeconds();
  engine::web::RunOnAnimationFrames([this, scripted, steps, previous, frame = 0, away = false]() mutable {
    const auto over = [&] {
      return host_->input().QuitRequested() || (options_.frames >= 0 && frame >= options_.frames) || replay_.Over();
    };
    const double now = engine::web::NowSeconds();
    // A scripted run takes fixed steps, as a headless run does, so the same seed and script play the same match
    // as on the desktop; otherwise the clock says how long the frame was. Only the last step is drawn.
    float clockSeconds = static_cast<float>(now - previous);
    previous = now;
    // The match played online takes the frame, upright or not: the other player does not wait. Its ticks follow
    // their own clock; the game stands still meanwhile.
    if (PlayOnlineFrame(clockSeconds)) return true;
    // Hidden, or held upright behind the prompt to turn it, the game stands still as a hidden desktop window
    // does: one frame takes in the focus loss (a running match pauses), then none until the page is back. The
    // time away is not played.
    const bool wasAway = std::exchange(away, engine::web::PageAway());
    if (away && wasAway) return true;
    if (away) host_->input().Inject({engine::InputEvent::Type::FocusLost});
    if (away || wasAway) clockSeconds = FixedFrameSeconds();
    for (int step = 1; step <= steps && !over(); ++step, ++frame) {
      const bool drawn = step == steps;
      host_->ShowFrames(drawn);
      if (drawn) renderer_->BeginFrame();
      Step(scripted ? FixedFrameSeconds() : clockSeconds);
      if (drawn) renderer_->EndFrame();
    }
    audio_->DecodeNextClip();
    if (!over()) return true;
    EndInBrowser();
    return false;
  });
}

// The last frame is drawn once more, for the page's picture of it; the trace is closed with the host.
void Application::EndInBrowser() {
  DrawFrame();
  const ProfileData* data = host_->scene().Service<ProfileData>();
  const int coins = data ? data->GetCoin() : -1;
  host_.reset();
  engine::web::ReportEnd(0, "{\"coins\":" + std::to_string(coins) + "}");
}

}  // namespace hoopduel::app
