#include "engine/sdl/sdl_window.hpp"

#include <SDL.h>

#include "engine/core/log.hpp"
#include "engine/sdl/sdl_keys.hpp"

namespace engine {

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, bool fullscreen) {
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::Error("window: cannot start the video system: {}", SDL_GetError());
    return nullptr;
  }
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        static_cast<int>(kCanvasSize.x), static_cast<int>(kCanvasSize.y), flags);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  // No GPU (a virtual display, a remote session): SDL's software renderer draws the same thing.
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    log::Error("window: cannot open a window: {}", SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 320, 180);
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), sdlRenderer_(renderer), renderer_(std::make_unique<SdlRenderer>(renderer)) {}

SdlWindow::~SdlWindow() {
  renderer_.reset();  // its textures go before the SDL renderer that holds them
  SDL_DestroyRenderer(sdlRenderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::IsFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlWindow::ToggleFullscreen() {
  if (SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    log::Warn("window: cannot switch fullscreen: {}", SDL_GetError());
}

Vector2 SdlWindow::ToCanvas(int x, int y) const {
  // Mouse positions come in window points; the letterbox is laid out the same way in points.
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return Letterbox::Fit({static_cast<float>(w), static_cast<float>(h)})
      .ToCanvas({static_cast<float>(x), static_cast<float>(y)});
}

void SdlWindow::Poll(std::vector<InputEvent>& out) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event, out);
}

void SdlWindow::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case SDL_QUIT: out.push_back({Type::Quit}); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) break;
      const SDL_Keycode key = event.key.keysym.sym;
      const bool altEnter = key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT);
      if (event.type == SDL_KEYDOWN && (key == SDLK_F11 || altEnter)) ToggleFullscreen();
      const KeyCode code = KeyFromSdl(key);
      if (code != KeyCode::None) out.push_back({event.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp, code});
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) break;
      out.push_back({event.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp, KeyCode::None,
                     ToCanvas(event.button.x, event.button.y)});
      break;
    case SDL_MOUSEMOTION:
      out.push_back({Type::PointerMove, KeyCode::None, ToCanvas(event.motion.x, event.motion.y)});
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back({Type::FocusLost});
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back({Type::FocusGained});
      break;
    default: break;
  }
}

}  // namespace engine
