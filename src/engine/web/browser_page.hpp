// The page the game runs in, when it runs in a browser: the loop on the page's animation frames, whether the
// page is away or on a touch-only device, its fullscreen, the copy of the profile folder into the browser's
// persistent storage, and the word to the page that a run has ended. The page's side of each is in page.js.
#pragma once

#include <functional>
#include <string>

#include "engine/input/window_mode.hpp"

namespace engine::web {

// Calls `frame` on each animation frame of the page until it returns false. It does not return: the browser
// drives the loop from here, and the caller's stack stays as it is for the frames to use.
[[noreturn]] void RunOnAnimationFrames(std::function<bool()> frame);
// How many frames a scripted run plays per animation frame: the address's steps=N (1 to 20), else 1. Several
// replay a long script quicker; the game's steps stay the same, fewer of them are drawn.
int ScriptedStepsPerAnimationFrame();
// Seconds on the page's monotonic clock.
double NowSeconds();
// Whether the page is hidden or held upright on a phone now, or was hidden at some moment since the last call.
bool PageAway();
// The host the page was loaded from ("127.0.0.1" for a page read from a file).
std::string PageHost();
// Whether the page's only pointer is a touch screen.
bool TouchOnlyDevice();

// Fullscreen as the page has it: switched in the frame of the tap that asked, which the browser still counts
// as the player's gesture.
class PageFullscreen final : public WindowMode {
 public:
  bool IsFullscreen() const override;
  void ToggleFullscreen() override;
};
// Copies the profile folder to the browser's storage, after the write that just landed. Calls that come while a
// copy is under way are folded into one more copy after it; a failed copy shows on the page and is tried again.
void SyncProfile();
// The run is over with `status`; the page shows it and, for a scripted run, reports `summary` (a JSON object),
// the trace and a picture of the canvas as last drawn (so call it right after drawing that frame).
void ReportEnd(int status, const std::string& summary);

}  // namespace engine::web
