// The seam between a human side of the court and whatever steers it: the state of its four controls each frame
// (held, and pressed just now), read from a source the front end hands the character (keys and pads, a replay
// or script through them, a bot, later a remote player). Which half of the court a character starts on.
#pragma once

#include <string>
#include <utility>

#include "engine/core/scene.hpp"
#include "engine/input/input_binding.hpp"

namespace hoopduel {

enum class CourtSide { Left, Right };

// The four controls of one side this frame: which direction is held, and which controls went down now.
struct SideButtons {
  bool leftHeld = false, rightHeld = false;
  bool leftDown = false, rightDown = false, jumpDown = false, swingDown = false;
};

// Where a human side's controls come from.
class SideControls {
 public:
  virtual ~SideControls() = default;
  virtual SideButtons Read(const engine::Scene& scene) const = 0;
  // For traces and the screen: "keyboard", "pad 1", "bot"...
  virtual std::string Device() const = 0;
};

// Four bindings read from the scene's input: the keyboard, and the pads the bindings name.
struct SideBindings {
  engine::InputBinding left, right, jump, swing;

  SideButtons Read(const engine::Input& input) const { return Read(left, right, jump, swing, input); }
  // With a pad (0 and up): only the bindings' buttons on that gamepad.
  static SideButtons Read(const engine::InputBinding& left, const engine::InputBinding& right,
                          const engine::InputBinding& jump, const engine::InputBinding& swing,
                          const engine::Input& input, int pad = -1);
};

// Two devices on one side (a keyboard hand and a pad): held where either holds, pressed where either presses.
SideButtons Either(const SideButtons& a, const SideButtons& b);

// A side steered by buttons someone else sets each frame (a bot, a peer): what was set is what is read.
class SetButtons : public SideControls {
 public:
  explicit SetButtons(std::string device) : device_(std::move(device)) {}
  void Set(const SideButtons& buttons) { buttons_ = buttons; }
  SideButtons Read(const engine::Scene&) const override { return buttons_; }
  std::string Device() const override { return device_; }

 private:
  SideButtons buttons_;
  std::string device_;
};

}  // namespace hoopduel
