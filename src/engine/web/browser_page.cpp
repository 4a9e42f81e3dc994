#include "engine/web/browser_page.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace engine::web {
namespace {

// The page counts the frames and the time spent in them, for the frame rate it reports.
void CallFrame(void* loop) {
  auto& frame = *static_cast<std::function<bool()>*>(loop);
  const double start = emscripten_get_now();
  const bool goOn = frame();
  EM_ASM({ Module.hoopduelPage.frameDone($0); }, emscripten_get_now() - start);
  if (!goOn) emscripten_cancel_main_loop();
}

}  // namespace

void RunOnAnimationFrames(std::function<bool()> frame) {
  // Kept for as long as the page lives: the loop is never unwound.
  auto* loop = new std::function<bool()>(std::move(frame));
  emscripten_set_main_loop_arg(CallFrame, loop, 0, true);
  __builtin_unreachable();
}

int ScriptedStepsPerAnimationFrame() {
  return EM_ASM_INT({ return Module.hoopduelPage.steps; });
}

double NowSeconds() { return emscripten_get_now() / 1000.0; }

bool PageAway() {
  return EM_ASM_INT({ return Module.hoopduelPage.away() ? 1 : 0; }) != 0;
}

std::string PageHost() {
  const std::string host = emscripten_run_script_string("location.hostname");
  return host.empty() ? "127.0.0.1" : host;
}

bool TouchOnlyDevice() {
  return EM_ASM_INT({ return Module.hoopduelPage.touchOnly() ? 1 : 0; }) != 0;
}

bool PageFullscreen::IsFullscreen() const {
  return EM_ASM_INT({ return document.fullscreenElement ? 1 : 0; }) != 0;
}

void PageFullscreen::ToggleFullscreen() {
  EM_ASM({ Module.hoopduelPage.toggleFullscreen(); });
}

void SyncProfile() {
  EM_ASM({ Module.hoopduelPage.syncProfile(); });
}

void ReportEnd(int status, const std::string& summary) {
  EM_ASM({ Module.hoopduelPage.ended($0, UTF8ToString($1)); }, status, summary.c_str());
}

}  // namespace engine::web
