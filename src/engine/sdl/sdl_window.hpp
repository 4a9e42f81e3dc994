// SdlWindow: the program's resizable, high-DPI window with its accelerated renderer, and the InputEventSource
// that turns SDL events into ours: pointer positions in canvas pixels through the letterbox, focus changes,
// quit. F11 and Alt+Enter switch fullscreen on and off here, before the game sees the keys.
#pragma once

#include <memory>
#include <string>

#include "engine/input/input_event.hpp"
#include "engine/sdl/sdl_renderer.hpp"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlWindow final : public InputEventSource {
 public:
  // Null (and a log line saying why) when no window can be opened, e.g. without a display.
  static std::unique_ptr<SdlWindow> Open(const std::string& title, bool fullscreen);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SdlRenderer& renderer() { return *renderer_; }
  void Poll(std::vector<InputEvent>& out) override;
  void ToggleFullscreen();
  bool IsFullscreen() const;

 private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer);
  void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
  Vector2 ToCanvas(int x, int y) const;

  SDL_Window* window_;
  SDL_Renderer* sdlRenderer_;
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
