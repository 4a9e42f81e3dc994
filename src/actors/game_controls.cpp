#include "actors/game_controls.hpp"

#include "engine/core/log.hpp"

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
    case PadButton::StickLeft: case PadButton::StickRight:
    case PadButton::StickUp: case PadButton::StickDown: return "left stick";
    default: return engine::PadButtonName(button);
  }
}

}  // namespace

const GameControls& GameControls::Of(const engine::Scene& scene) {
  static const GameControls defaults;
  const GameControls* own = scene.Service<GameControls>();
  return own ? *own : defaults;
}

}  // namespace hoopduel

namespace hoopduel {

std::string GameControls::Describe(const engine::InputBinding& binding) {
  std::string text;
  const auto add = [&text](std::string_view word) { text += (text.empty() ? "" : ", ") + std::string(word); };
  for (engine::KeyCode key : binding.keys) add(engine::KeyName(key));
  for (engine::PadButton button : binding.buttons) add(ButtonWords(button));
  return text;
}

}  // namespace hoopduel

namespace hoopduel {
namespace {

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

}  // namespace

namespace {

constexpr std::pair<std::string_view, engine::InputBinding GameControls::*> kRemappable[] = {
    {"Left", &GameControls::Left}, {"Right", &GameControls::Right}, {"Jump", &GameControls::Jump},
    {"Swing", &GameControls::Swing}, {"Pause", &GameControls::Pause}};

}  // namespace

const std::vector<std::string_view>& GameControls::RemappableNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const auto& [name, member] : kRemappable) all.push_back(name);
    return all;
  }();
  return names;
}

engine::InputBinding* GameControls::Find(std::string_view name) {
  for (const auto& [own, member] : kRemappable)
    if (own == name) return &(this->*member);
  return nullptr;
}

std::string GameControls::ToText(const engine::InputBinding& binding) {
  std::string text;
  const auto add = [&text](std::string_view word) { text += (text.empty() ? "" : " ") + std::string(word); };
  for (engine::KeyCode key : binding.keys) add(engine::KeyName(key));
  for (engine::PadButton button : binding.buttons) add(engine::PadButtonName(button));
  return text;
}

std::string GameControls::StoreKey(std::string_view name) { return "Keys_" + std::string(name); }

std::optional<engine::InputBinding> GameControls::FromText(std::string_view text) {
  engine::InputBinding binding;
  for (std::string_view word : Words(text)) {
    if (const engine::KeyCode key = engine::KeyFromName(word); key != engine::KeyCode::None)
      binding.keys.push_back(key);
    else if (const engine::PadButton button = engine::PadButtonFromName(word); button != engine::PadButton::None)
      binding.buttons.push_back(button);
    else
      return std::nullopt;
  }
  if (binding.keys.empty() && binding.buttons.empty()) return std::nullopt;
  return binding;
}

GameControls GameControls::Load(const engine::KeyValueStore& store) {
  GameControls controls;
  for (std::string_view name : RemappableNames()) {
    const std::string key = StoreKey(name);
    if (!store.HasKey(key)) continue;
    const std::string text = store.GetString(key);
    if (const auto binding = FromText(text)) *controls.Find(name) = *binding;
    else engine::log::Warn("controls: stored {} '{}' cannot be read; the default stands", key, text);
  }
  return controls;
}

bool GameControls::Remap(engine::KeyValueStore& store, std::string_view name, const engine::InputBinding& binding) {
  engine::InputBinding* own = Find(name);
  if (!own || (binding.keys.empty() && binding.buttons.empty())) return false;
  *own = binding;
  store.SetString(StoreKey(name), ToText(binding));
  store.Save();
  return true;
}

}  // namespace hoopduel
