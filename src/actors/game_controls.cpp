/*
 * Reads, prints, parses and stores the control bindings. One table, kRemappable, ties each
 * remappable name to its field, and the name lists, Find, Load and Remap all work from it, so a
 * name and its field cannot drift apart between them. During play SeatControls::Read fetches the
 * scene's table through Of on each call and reads its seat's keys from it, adding a gamepad if one
 * has joined. Stored text makes a round trip: Remap writes what ToText produces, and Load reads it
 * back through FromText.
 */
#include "actors/game_controls.hpp"

#include <algorithm>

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
  // Static, so that the returned reference stays valid after the call when the scene has no table
  // of its own.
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
    // For the last word find returns npos, which min cuts down to the text's length. In "J Up" the
    // words end at 1 and 4, and reaching 4 ends the loop.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

}  // namespace

namespace {

using Member = std::pair<std::string_view, engine::InputBinding GameControls::*>;

// The table is split at this index: rows before it belong to the single player, the rest to the
// couch players. A row added to the first group needs this number raised as well.
constexpr std::size_t kSinglePlayer = 5;
constexpr Member kRemappable[] = {
    {"Left", &GameControls::Left},         {"Right", &GameControls::Right},       {"Jump", &GameControls::Jump},
    {"Swing", &GameControls::Swing},       {"Pause", &GameControls::Pause},       {"P1_Left", &GameControls::P1_Left},
    {"P1_Right", &GameControls::P1_Right}, {"P1_Jump", &GameControls::P1_Jump},   {"P1_Swing", &GameControls::P1_Swing},
    {"P2_Left", &GameControls::P2_Left},   {"P2_Right", &GameControls::P2_Right}, {"P2_Jump", &GameControls::P2_Jump},
    {"P2_Swing", &GameControls::P2_Swing}};

std::vector<std::string_view> NamesOf(std::size_t from, std::size_t to) {
  std::vector<std::string_view> names;
  for (std::size_t i = from; i < to; ++i) names.push_back(kRemappable[i].first);
  return names;
}

}  // namespace

const std::vector<std::string_view>& GameControls::RemappableNames() {
  static const std::vector<std::string_view> names = NamesOf(0, kSinglePlayer);
  return names;
}

const std::vector<std::string_view>& GameControls::TwoPlayerNames() {
  static const std::vector<std::string_view> names = NamesOf(kSinglePlayer, std::size(kRemappable));
  return names;
}

const std::vector<std::string_view>& GameControls::KeySharers(std::string_view name) {
  static const std::vector<std::string_view> couch = [] {
    // A copy, so that adding "Pause" leaves the list of TwoPlayerNames itself unchanged.
    std::vector<std::string_view> names = TwoPlayerNames();
    names.push_back("Pause");
    return names;
  }();
  const auto& two = TwoPlayerNames();
  // "Pause" itself is not among the two-player names, so asking for it gives the single player's
  // list.
  return std::find(two.begin(), two.end(), name) != two.end() ? couch : RemappableNames();
}

engine::InputBinding* GameControls::Find(std::string_view name) {
  // Only names in the table are found; "Back" or "MenuUp" gives null, and Remap therefore refuses
  // them.
  for (const auto& [own, member] : kRemappable)
    if (own == name) return &(this->*member);
  return nullptr;
}

SideButtons GameControls::ReadSeat(int seat, const engine::Input& input) const {
  if (seat == 0) return SideBindings::Read(P1_Left, P1_Right, P1_Jump, P1_Swing, input);
  // Any seat other than 0 reads player 2's set.
  return SideBindings::Read(P2_Left, P2_Right, P2_Jump, P2_Swing, input);
}

SideButtons SeatControls::Read(const engine::Scene& scene) const {
  const auto* input = scene.Service<engine::Input>();
  if (!input) return {};
  const GameControls& controls = GameControls::Of(scene);
  const SideButtons keys = controls.ReadSeat(seat_, *input);
  if (pad < 0) return keys;
  // The pad goes through the single player's bindings because the P1_ and P2_ defaults name no pad
  // buttons.
  return Either(keys, SideBindings::Read(controls.Left, controls.Right, controls.Jump, controls.Swing, *input, pad));
}

// Pads are counted from 0 inside and from 1 on screen: pad 1 is shown as "pad 2".
std::string SeatControls::Device() const { return pad < 0 ? "keyboard" : "keyboard, pad " + std::to_string(pad + 1); }

std::string GameControls::ToText(const engine::InputBinding& binding) {
  std::string text;
  const auto add = [&text](std::string_view word) { text += (text.empty() ? "" : " ") + std::string(word); };
  for (engine::KeyCode key : binding.keys) add(engine::KeyName(key));
  // The engine's names are stored, not the words of ButtonWords: FromText splits at spaces, so
  // "pad A / cross" would fall apart into four words.
  for (engine::PadButton button : binding.buttons) add(engine::PadButtonName(button));
  return text;
}

std::string GameControls::StoreKey(std::string_view name) { return "Keys_" + std::string(name); }

std::optional<engine::InputBinding> GameControls::FromText(std::string_view text) {
  engine::InputBinding binding;
  for (std::string_view word : Words(text)) {
    // Keys are tried before pad buttons, and a single unknown word rejects the whole text rather
    // than leaving half a binding.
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
  for (const auto& [name, member] : kRemappable) {
    const std::string key = StoreKey(name);
    if (!store.HasKey(key)) continue;
    const std::string text = store.GetString(key);
    if (const auto binding = FromText(text)) controls.*member = *binding;
    else engine::log::Warn("controls: stored {} '{}' cannot be read; the default stands", key, text);
  }
  return controls;
}

bool GameControls::Remap(engine::KeyValueStore& store, std::string_view name, const engine::InputBinding& binding) {
  engine::InputBinding* own = Find(name);
  // An empty binding is refused as well: its stored text would be empty, FromText would reject it,
  // and the default would come back at the next Load.
  if (!own || (binding.keys.empty() && binding.buttons.empty())) return false;
  *own = binding;
  store.SetString(StoreKey(name), ToText(binding));
  store.Save();
  return true;
}

}  // namespace hoopduel
