#include "shell/touch_buttons_view.hpp"

#include <algorithm>

#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/ui/graphic.hpp"

namespace hoopduel {

void TouchButtonsView::Notice(const engine::InputEvent& event) {
  using Type = engine::InputEvent::Type;
  switch (event.type) {
    case Type::PointerDown: touching = event.pointer > 0; break;  // a finger, or a mouse click
    case Type::PointerMove: touching = touching || event.pointer > 0; break;
    case Type::KeyDown:
    case Type::PadButtonDown:
    case Type::PadConnected: touching = false; break;
    default: break;
  }
}

// A phone has nothing but fingers: its buttons are there before the first touch, with no fade to wait for.
void TouchButtonsView::Start() {
  if (!engine::TouchOnly(scene())) return;
  touching = true;
  alpha_ = shownAlpha;
  for (engine::Graphic* button : buttons) button->color.a = alpha_;
}

void TouchButtonsView::Update() {
  if (const auto* input = scene().Service<engine::Input>())
    for (const engine::InputEvent& event : input->FrameEvents()) Notice(event);
  const float target = touching ? shownAlpha : 0;
  const float step = shownAlpha * scene().time().unscaledDeltaTime / fadeSeconds;
  alpha_ = alpha_ < target ? std::min(target, alpha_ + step) : std::max(target, alpha_ - step);
  for (engine::Graphic* button : buttons) button->color.a = alpha_;
}

}  // namespace hoopduel
