// SdlWindow: the program's resizable, high-DPI window with its accelerated renderer, and the InputEventSource
// that turns SDL events into ours: mouse and finger positions in canvas pixels through the letterbox (each
// finger a pointer of its own), focus changes, gamepads, quit. F11 and Alt+Enter switch fullscreen on and off
// here, before the game sees the keys. It keeps its windowed size and place so they can be remembered, and knows
// when it is hidden or minimised.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_event.hpp"
#include "engine/input/window_mode.hpp"
#include "engine/sdl/sdl_gamepads.hpp"
#include "engine/sdl/sdl_renderer.hpp"

struct SDL_Window;
union SDL_Event;

namespace engine {

// Where the window sits when not fullscreen, in screen points; a width of 0 means "the canvas size, centred".
struct WindowPlacement {
  int x = 0, y = 0;
  int width = 0, height = 0;
  bool fullscreen = false;
};

// Why a window did not open: no display to show it on (none reachable, so that SDL fell back on a driver that
// draws into memory), or a display that refused it.
enum class WindowFailure { None, NoDisplay, Refused };

class SdlWindow final : public InputEventSource, public WindowMode {
 public:
  // Null when no window can be opened, `failure` saying why (a refusal is also logged). A place that lies on no
  // display any more (a monitor unplugged since) is replaced by the centre of the first one.
  static std::unique_ptr<SdlWindow> Open(const std::string& title, const WindowPlacement& placement,
                                         WindowFailure* failure = nullptr);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SdlRenderer& renderer() { return *renderer_; }
  void Poll(std::vector<InputEvent>& out) override;
  void ToggleFullscreen() override;
  bool IsFullscreen() const override;

  // The windowed size and place (kept while fullscreen) and whether it is fullscreen now.
  WindowPlacement Placement() const;
  // True once after the placement changed (moved, resized, fullscreen switched).
  bool TakePlacementChange();
  // Hidden or minimised: the game should not run frames.
  bool IsHidden() const { return hidden_; }
  // The player asked to close the window (seen here before the game's input takes it).
  bool QuitSeen() const { return quitSeen_; }
  // Sleeps until an event comes (or a short while passes), keeping it for the next Poll.
  void WaitForEvents();

 private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer);
  void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
  void TranslateWindowEvent(const SDL_Event& event, std::vector<InputEvent>& out);
  void TranslateFinger(const SDL_Event& event, std::vector<InputEvent>& out);
  int FingerPointer(std::int64_t finger, bool lifted);
  void RememberWindowedPlace();
  Vector2 ToCanvas(int x, int y) const;

  SDL_Window* window_;
  SDL_Renderer* sdlRenderer_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlGamepads> gamepads_;
  static constexpr std::int64_t kNoFinger = -1;
  std::vector<std::int64_t> fingers_;  // the finger behind each pointer id from 1 up; kNoFinger when free
  std::vector<InputEvent> pending_;  // taken while waiting hidden, handed over at the next Poll
  WindowPlacement windowed_;
  bool placementChanged_ = false;
  bool hidden_ = false;
  bool quitSeen_ = false;
};

}  // namespace engine
