#include "engine/sdl/sdl_window.hpp"

#include <SDL.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/sdl/sdl_keys.hpp"

namespace engine {

namespace {

// A remembered place that no display shows any more would open the window out of sight.
bool OnSomeDisplay(const WindowPlacement& p) {
  const SDL_Rect window{p.x, p.y, p.width, p.height};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect display{}, overlap{};
    if (SDL_GetDisplayBounds(i, &display) == 0 && SDL_IntersectRect(&window, &display, &overlap) &&
        overlap.w >= 64 && overlap.h >= 64)
      return true;
  }
  return false;
}

// SDL falls back on these when no display answers, and a window there is never seen; asked for by name
// (SDL_VIDEODRIVER=dummy, as the tests do) they are the caller's choice.
bool FellBackOnNoDisplay(const char* driver) {
  const std::string_view name = driver ? driver : "";
  if (name != "offscreen" && name != "dummy") return false;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return !asked || std::string_view(asked).find(name) == std::string_view::npos;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, const WindowPlacement& placement,
                                           WindowFailure* failure) {
  WindowFailure ignored;
  WindowFailure& why = failure ? *failure : ignored;
  why = WindowFailure::None;
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log::Info("window: no video system: {}", SDL_GetError());
    why = WindowFailure::NoDisplay;
    return nullptr;
  }
  if (FellBackOnNoDisplay(SDL_GetCurrentVideoDriver())) {
    log::Info("window: SDL found no display, only its '{}' driver", SDL_GetCurrentVideoDriver());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    why = WindowFailure::NoDisplay;
    return nullptr;
  }
  WindowPlacement p = placement;
  if (p.width <= 0 || p.height <= 0) {
    p.width = static_cast<int>(kCanvasSize.x);
    p.height = static_cast<int>(kCanvasSize.y);
    p.x = p.y = SDL_WINDOWPOS_CENTERED;
  } else if (!OnSomeDisplay(p)) {
    p.x = p.y = SDL_WINDOWPOS_CENTERED;
  }
  const Uint32 flags =
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (p.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), p.x, p.y, p.width, p.height, flags);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  // No GPU (a virtual display, a remote session): SDL's software renderer draws the same thing.
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    log::Error("window: cannot open a window: {}", SDL_GetError());
    why = WindowFailure::Refused;
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 320, 180);
  auto opened = std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer));
  // Opened fullscreen, the windowed place to come back to is the one asked for.
  opened->windowed_ = {p.x, p.y, p.width, p.height, false};
  if (!p.fullscreen) opened->RememberWindowedPlace();
  return opened;
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window),
      sdlRenderer_(renderer),
      renderer_(std::make_unique<SdlRenderer>(renderer)),
      gamepads_(SdlGamepads::Open()) {}

SdlWindow::~SdlWindow() {
  gamepads_.reset();
  renderer_.reset();  // its textures go before the SDL renderer that holds them
  SDL_DestroyRenderer(sdlRenderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::IsFullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlWindow::ToggleFullscreen() {
  if (SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    log::Warn("window: cannot switch fullscreen: {}", SDL_GetError());
  placementChanged_ = true;
}

WindowPlacement SdlWindow::Placement() const {
  WindowPlacement p = windowed_;
  p.fullscreen = IsFullscreen();
  return p;
}

bool SdlWindow::TakePlacementChange() { return std::exchange(placementChanged_, false); }

void SdlWindow::RememberWindowedPlace() {
  if (IsFullscreen() || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
  placementChanged_ = true;
}

void SdlWindow::WaitForEvents() {
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, 250)) Translate(event, pending_);
  while (SDL_PollEvent(&event)) Translate(event, pending_);
}

Vector2 SdlWindow::ToCanvas(int x, int y) const {
  // Mouse positions come in window points; the letterbox is laid out the same way in points.
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return Letterbox::Fit({static_cast<float>(w), static_cast<float>(h)})
      .ToCanvas({static_cast<float>(x), static_cast<float>(y)});
}

void SdlWindow::Poll(std::vector<InputEvent>& out) {
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event, out);
}

void SdlWindow::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
  using Type = InputEvent::Type;
  if (gamepads_ && gamepads_->Translate(event, out)) return;
  switch (event.type) {
    case SDL_QUIT:
      quitSeen_ = true;
      out.push_back({Type::Quit});
      break;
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
      // A touch screen's fingers come as finger events below; SDL's copy of them as a mouse would press twice.
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
      out.push_back({event.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp, KeyCode::None,
                     ToCanvas(event.button.x, event.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      out.push_back({Type::PointerMove, KeyCode::None, ToCanvas(event.motion.x, event.motion.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: TranslateFinger(event, out); break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      out.push_back({Type::PointerWheel, KeyCode::None, ToCanvas(x, y), PadButton::None, PadAxis::LeftX,
                     static_cast<float>(notches)});
      break;
    }
    case SDL_WINDOWEVENT: TranslateWindowEvent(event, out); break;
    default: break;
  }
}

// Each finger is a pointer of its own, so one can hold a button while another taps the next.
void SdlWindow::TranslateFinger(const SDL_Event& event, std::vector<InputEvent>& out) {
  using Type = InputEvent::Type;
  const Type type = event.type == SDL_FINGERDOWN ? Type::PointerDown
                    : event.type == SDL_FINGERUP ? Type::PointerUp
                                                 : Type::PointerMove;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // Finger places come as fractions of the window.
  const Vector2 at = ToCanvas(static_cast<int>(event.tfinger.x * static_cast<float>(w)),
                              static_cast<int>(event.tfinger.y * static_cast<float>(h)));
  InputEvent translated{type, KeyCode::None, at};
  translated.pointer = FingerPointer(event.tfinger.fingerId, type == Type::PointerUp);
  out.push_back(translated);
}

// Pointer ids 1, 2, ... for the fingers down now; an id is free again once its finger is up.
int SdlWindow::FingerPointer(std::int64_t finger, bool lifted) {
  auto it = std::find(fingers_.begin(), fingers_.end(), finger);
  if (it == fingers_.end()) it = std::find(fingers_.begin(), fingers_.end(), kNoFinger);
  if (it == fingers_.end()) it = fingers_.insert(fingers_.end(), finger);
  *it = lifted ? kNoFinger : finger;
  return static_cast<int>(it - fingers_.begin()) + 1;
}

void SdlWindow::TranslateWindowEvent(const SDL_Event& event, std::vector<InputEvent>& out) {
  using Type = InputEvent::Type;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back({Type::FocusLost}); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back({Type::FocusGained}); break;
    // Some window managers minimise without taking the focus first: a hidden match pauses all the same.
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      hidden_ = true;
      out.push_back({Type::FocusLost});
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_MAXIMIZED: hidden_ = false; break;
    case SDL_WINDOWEVENT_MOVED: RememberWindowedPlace(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A software renderer draws onto a surface SDL makes anew for the new size.
      renderer_->ForgetOutput();
      RememberWindowedPlace();
      break;
    default: break;
  }
}

}  // namespace engine
