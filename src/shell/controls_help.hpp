// ControlsHelp: the keys and gamepad buttons, told to the player: once, over the countdown of his first match
// (an overlay that holds the countdown until any key, button or tap dismisses it; a tap still reaches the button
// under it), and always beside the pause card. The lines follow the controls table and are written anew after
// every remap, so the keys read as they are bound now.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
class Text;
}

namespace hoopduel {

class ControlsHelp : public engine::Component {
 public:
  // Stored 1 once the overlay has been shown, so it never comes again for this profile.
  static constexpr const char* Key_ControlsShown = "Controls_Shown";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // After the match's own update, so the overlay is gone in the very frame play starts.
  void LateUpdate() override;

  bool OverlayShown() const { return overlay_ && overlay_->ActiveSelf(); }
  void Dismiss();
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
  void ListOn(engine::GameObject& pauseScreen);
  // Writes the controls table into the overlay's and the pause panel's lines.
  void WriteLines();
  bool couchWritten_ = false;  // the lines show a couch match's keys
  void Show();
  bool AnyPress() const;

  engine::Ref<engine::GameObject> overlay_;
  // One text per control: the overlay's whole line, the pause panel's keys and its gamepad buttons.
  std::vector<engine::Text*> overlayLines_, panelKeys_, panelButtons_;
};

}  // namespace hoopduel
