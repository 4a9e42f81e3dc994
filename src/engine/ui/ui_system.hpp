// UiSystem: the engine system behind every canvas. At the start of each frame it reads the pointers, finds the
// topmost active raycast target under each and delivers down, up and click (and scroll drags and the wheel),
// every finger on its own, so one can hold a button while another taps the next, and a held finger that slides
// between press-and-hold controls moves its press along; in the render phase it draws
// every canvas in hierarchy order through the scene's Renderer, in canvas space. It also keeps the keyboard and
// gamepad focus: one button at a time, moved by direction, pressed, and shown with a ring.
#pragma once

#include <map>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_painter.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_state.hpp"
#include "engine/ui/pointer_target.hpp"
#include "engine/ui/scroll_view.hpp"

namespace engine {

class UiSystem final : public EngineSystem {
 public:
  explicit UiSystem(PointerSource& pointer) : pointer_(pointer) {}

  void BeginFrame(Scene& scene) override;
  void Render(Scene& scene) override;

  // The graphic that would take the pointer at `point`: the last drawn active raycast target containing it.
  Graphic* Raycast(const Scene& scene, Vector2 point) const;
  // Whether the pointer last read is over any raycast target (so a touch there is not meant for the world below).
  bool IsPointerOverUi(const Scene& scene) const { return Raycast(scene, pointerState_.position) != nullptr; }
  // Whether the pointer last read is over a control that takes presses (a button), so a tap there is for it.
  bool IsPointerOnControl(const Scene& scene) const;
  const PointerState& Pointer() const { return pointerState_; }

  // Moves the focus to the nearest reachable button in `direction` (canvas axes, y down); without a focus yet
  // (or with one that went away) it takes the reachable button nearest the canvas's centre. A button is
  // reachable when it is active, interactable and not covered by anything drawn above it.
  void MoveFocus(Scene& scene, Vector2 direction);
  // Clicks the focused button as a tap would (down, up, click); false when nothing reachable has the focus.
  bool PressFocus(Scene& scene);
  Button* Focused() const { return focused_.Get(); }
  // The ring shows from the first move until the pointer is used again.
  bool FocusShown() const { return focusShown_ && focused_; }

 private:
  // What one pointer pressed, and how far it has dragged since.
  struct Press {
    Ref<PointerTarget> target;
    Ref<ScrollView> scroll;
    Vector2 pressPosition{};
    Vector2 lastPosition{};
    bool dragging = false;
  };
  void Handle(const Scene& scene, const PointerState& pointer);
  void PressAt(const Scene& scene, Vector2 position, Press& press);
  void Slide(const Scene& scene, Vector2 position, Press& press);
  static void Drag(Vector2 position, Press& press);
  void Wheel(const Scene& scene, const PointerState& p);
  void Release(const Scene& scene, Vector2 position, Press& press);
  static std::vector<const Canvas*> CanvasesInDrawOrder(const Scene& scene);
  std::vector<Button*> ReachableButtons(const Scene& scene) const;
  bool Reachable(const Scene& scene, const Button& button) const;
  void DrawFocusRing(CanvasPainter& painter) const;

  PointerSource& pointer_;
  PointerState pointerState_;
  std::map<int, Press> presses_;  // by pointer id
  Ref<Button> focused_;
  bool focusShown_ = false;
};

}  // namespace engine
