// ControlsHelp: the keys and gamepad buttons, told to the player: once, over the countdown of his first match
// (an overlay that any key, button or tap dismisses, gone when play starts), and always at the foot of the
// pause screen. The lines follow the controls table, so remapped keys read right.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace hoopduel {

class ControlsHelp : public engine::Component {
 public:
  // Stored 1 once the overlay has been shown, so it never comes again for this profile.
  static constexpr const char* Key_ControlsShown = "Controls_Shown";

  void Start() override;
  // After the match's own update, so the overlay is gone in the very frame play starts.
  void LateUpdate() override;

  bool OverlayShown() const { return overlay_ && overlay_->ActiveSelf(); }
  struct Line {
    std::string control;  // "Move"
    std::string keys;     // "A, Left, D, Right"
    std::string pad;      // "d-pad left, left stick, d-pad right"
  };
  // One line per control, from the scene's controls table.
  static std::vector<Line> Lines(const engine::Scene& scene);

 private:
  void BuildOverlay();
  void ListOnPauseScreen();
  void ListOn(engine::GameObject& pauseScreen) const;
  void Show();
  void Dismiss();
  bool AnyPress() const;

  engine::Ref<engine::GameObject> overlay_;
};

}  // namespace hoopduel
