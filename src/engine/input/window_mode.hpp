// WindowMode: what the game may ask of the program's window (fullscreen or not), offered as a scene service
// by a run with a window; headless runs offer none.
#pragma once

namespace engine {

class WindowMode {
 public:
  virtual ~WindowMode() = default;
  virtual bool IsFullscreen() const = 0;
  virtual void ToggleFullscreen() = 0;
};

}  // namespace engine
