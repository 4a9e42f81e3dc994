// The program's loop in a browser: frames come on the page's animation frames instead of a loop of its own.
#include "app/application.hpp"
#include "engine/web/browser_page.hpp"
#include "progression/profile_data.hpp"

namespace hoopduel::app {

int Application::RunInBrowser() {
  const bool scripted = script_.has_value();
  const int steps = scripted ? engine::web::ScriptedStepsPerAnimationFrame() : 1;
  double previous = engine::web::NowSeconds();
  engine::web::RunOnAnimationFrames([this, scripted, steps, previous, frame = 0]() mutable {
    const auto over = [&] {
      return host_->input().QuitRequested() || (options_.frames >= 0 && frame >= options_.frames) || replay_.Over();
    };
    const double now = engine::web::NowSeconds();
    // A scripted run takes fixed steps, as a headless run does, so the same seed and script play the same match
    // as on the desktop; otherwise the clock says how long the frame was. Only the last step is drawn.
    const float clockSeconds = static_cast<float>(now - previous);
    previous = now;
    for (int step = 1; step <= steps && !over(); ++step, ++frame) {
      const bool drawn = step == steps;
      host_->ShowFrames(drawn);
      if (drawn) renderer_->BeginFrame();
      Step(scripted ? FixedFrameSeconds() : clockSeconds);
      if (drawn) renderer_->EndFrame();
    }
    if (!over()) return true;
    EndInBrowser();
    return false;
  });
}

// The last frame is drawn once more, for the page's picture of it; the trace is closed with the host.
void Application::EndInBrowser() {
  renderer_->BeginFrame();
  host_->engine().Draw();
  renderer_->EndFrame();
  const ProfileData* data = host_->scene().Service<ProfileData>();
  const int coins = data ? data->GetCoin() : -1;
  host_.reset();
  engine::web::ReportEnd(0, "{\"coins\":" + std::to_string(coins) + "}");
}

}  // namespace hoopduel::app
