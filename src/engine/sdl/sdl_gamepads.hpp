// SdlGamepads: every game controller SDL knows, opened as it is plugged in and closed as it is pulled out, its
// buttons, sticks and hot-plugging turned into the engine's pad events (buttons by position: SDL's A is south).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/input/input_event.hpp"

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace engine {

class SdlGamepads final : public InputEventSource {
 public:
  // Null (and a log line saying why) when SDL's game controller system cannot start; the game then runs on
  // keyboard and pointer alone.
  static std::unique_ptr<SdlGamepads> Open();
  ~SdlGamepads() override;
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // Turns one SDL event into ours; false when it is no controller event (the window's, the keyboard's...).
  bool Translate(const SDL_Event& event, std::vector<InputEvent>& out);
  // Takes SDL's queue itself, for a run without a window (the window hands its events to Translate).
  void Poll(std::vector<InputEvent>& out) override;
  int Connected() const { return static_cast<int>(open_.size()); }

 private:
  SdlGamepads() = default;
  void Plug(int deviceIndex, std::vector<InputEvent>& out);
  void Unplug(int instanceId, std::vector<InputEvent>& out);

  std::map<int, SDL_GameController*> open_;  // by SDL's joystick instance id
  std::map<int, int> numbers_;               // each open pad's number for the game (InputEvent::pad), by id
  // The lowest number no open pad holds: a pad plugged back in takes the number it left.
  int FreeNumber() const;
};

}  // namespace engine
