/*
 * Finds the controls a scene plays with and puts an input binding into words for the player.
 */
#include "shell/game_controls.hpp"

namespace hoopduel {
namespace {

// Pad buttons by what a player looks for on the pad in his hands.
std::string_view ButtonWords(engine::PadButton button) {
  using engine::PadButton;
  switch (button) {
    case PadButton::South: return "pad A / cross";
    case PadButton::East: return "pad B / circle";
    case PadButton::West: return "pad X / square";
    case PadButton::North: return "pad Y / triangle";
    case PadButton::Start: return "Start";
    case PadButton::Back: return "Back";
    case PadButton::DpadLeft: return "d-pad left";
    case PadButton::DpadRight: return "d-pad right";
    case PadButton::DpadUp: return "d-pad up";
    case PadButton::DpadDown: return "d-pad down";
    // The four stick directions share one wording, so the text names the stick and not the
    // direction.
    case PadButton::StickLeft: case PadButton::StickRight:
    case PadButton::StickUp: case PadButton::StickDown: return "left stick";
    // Buttons without wording of their own keep the engine's name.
    default: return engine::PadButtonName(button);
  }
}

}  // namespace

const GameControls& GameControls::Of(const engine::Scene& scene) {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for a scene without its own controls. A reference to a scene's own service lasts only as long
  // as that service.
  static const GameControls defaults;
  const GameControls* own = scene.Service<GameControls>();
  return own ? *own : defaults;
}

}  // namespace hoopduel

namespace hoopduel {

std::string GameControls::Describe(const engine::InputBinding& binding) {
  std::string text;
  // The separator goes in only once there is text, so no comma leads. Keys come before buttons: a
  // binding with no keys and the buttons East and StickLeft reads "pad B / circle, left stick",
  // and an empty binding gives an empty string.
  const auto add = [&text](std::string_view word) { text += (text.empty() ? "" : ", ") + std::string(word); };
  for (engine::KeyCode key : binding.keys) add(engine::KeyName(key));
  for (engine::PadButton button : binding.buttons) add(ButtonWords(button));
  return text;
}

}  // namespace hoopduel
