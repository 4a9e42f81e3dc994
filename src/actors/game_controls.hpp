// GameControls: which keys and gamepad buttons steer the player (left, right, jump, swing/throw), the two
// players of a couch match their own sets (one hand each on one keyboard), and walk the screens (pause, back,
// the four menu directions, press). The game's defaults stand unless the scene holds a table of its own; the
// remapped controls are kept in the profile, one "Keys_<name>" text each; `SeatControls` steers a side by a set.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/side_controls.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input_binding.hpp"
#include "engine/store/key_value_store.hpp"

namespace hoopduel {

struct GameControls {
  engine::InputBinding Left{{engine::KeyCode::A, engine::KeyCode::Left},
                            {engine::PadButton::DpadLeft, engine::PadButton::StickLeft}};
  engine::InputBinding Right{{engine::KeyCode::D, engine::KeyCode::Right},
                             {engine::PadButton::DpadRight, engine::PadButton::StickRight}};
  engine::InputBinding Jump{{engine::KeyCode::J, engine::KeyCode::Up}, {engine::PadButton::South}};
  engine::InputBinding Swing{{engine::KeyCode::K}, {engine::PadButton::West, engine::PadButton::East}};
  engine::InputBinding Pause{{engine::KeyCode::Escape, engine::KeyCode::P}, {engine::PadButton::Start}};
  engine::InputBinding Back{{engine::KeyCode::Escape}, {engine::PadButton::Back}};
  // Menus: the arrows, the d-pad and the stick move the focus; Enter, Space or south press the focused button.
  engine::InputBinding MenuUp{{engine::KeyCode::Up}, {engine::PadButton::DpadUp, engine::PadButton::StickUp}};
  engine::InputBinding MenuDown{{engine::KeyCode::Down},
                                {engine::PadButton::DpadDown, engine::PadButton::StickDown}};
  engine::InputBinding MenuLeft{{engine::KeyCode::Left},
                                {engine::PadButton::DpadLeft, engine::PadButton::StickLeft}};
  engine::InputBinding MenuRight{{engine::KeyCode::Right},
                                 {engine::PadButton::DpadRight, engine::PadButton::StickRight}};
  engine::InputBinding Press{{engine::KeyCode::Enter, engine::KeyCode::Space}, {engine::PadButton::South}};
  // A two-player match: player 1 on the letters, player 2 on the arrows, no key shared.
  engine::InputBinding P1_Left{{engine::KeyCode::A}, {}};
  engine::InputBinding P1_Right{{engine::KeyCode::D}, {}};
  engine::InputBinding P1_Jump{{engine::KeyCode::W}, {}};
  engine::InputBinding P1_Swing{{engine::KeyCode::S}, {}};
  engine::InputBinding P2_Left{{engine::KeyCode::Left}, {}};
  engine::InputBinding P2_Right{{engine::KeyCode::Right}, {}};
  engine::InputBinding P2_Jump{{engine::KeyCode::Up}, {}};
  engine::InputBinding P2_Swing{{engine::KeyCode::Down}, {}};

  // The scene's table (a GameControls service), else the defaults.
  static const GameControls& Of(const engine::Scene& scene);
  // For the player to read: "A, Left, d-pad left, left stick".
  static std::string Describe(const engine::InputBinding& binding);

  // The controls a player may remap, by the names their profile keys carry ("Left" is kept as "Keys_Left").
  static const std::vector<std::string_view>& RemappableNames();
  // The same for the two players of a couch match: "P1_Left" ... "P2_Swing", kept as "Keys_P1_Left" ...
  static const std::vector<std::string_view>& TwoPlayerNames();
  // The controls among which a key may serve only one: the single player's, or the two couch players' with the
  // pause (a key of player 1 is none of player 2's, and pausing is no one's move).
  static const std::vector<std::string_view>& KeySharers(std::string_view name);
  // The match controls of player `seat` (0 or 1) of a couch match.
  SideButtons ReadSeat(int seat, const engine::Input& input) const;
  engine::InputBinding* Find(std::string_view name);
  // The profile key a control is kept under: "Keys_Jump".
  static std::string StoreKey(std::string_view name);
  // The stored text form: key names and pad button names separated by spaces ("J Up south").
  static std::string ToText(const engine::InputBinding& binding);
  // Empty when a word names neither a key nor a button, or nothing is named: a control must stay reachable.
  static std::optional<engine::InputBinding> FromText(std::string_view text);
  // The defaults with every stored control laid over them; a damaged entry keeps its default (logged).
  static GameControls Load(const engine::KeyValueStore& store);
  // Stores and takes over one control; false (nothing changed) for an unknown name.
  bool Remap(engine::KeyValueStore& store, std::string_view name, const engine::InputBinding& binding);
};

// A side of a couch match steered by its player's set of the scene's keys (remaps apply at once) and, once one
// has joined, his own gamepad's buttons as a single player's pad has them.
class SeatControls : public SideControls {
 public:
  explicit SeatControls(int seat) : seat_(seat) {}
  SideButtons Read(const engine::Scene& scene) const override;
  // "keyboard", or "keyboard, pad 2".
  std::string Device() const override;

  int pad = -1;  // the gamepad of this seat (kept while it is unplugged); -1: none joined
 private:
  int seat_;
};

}  // namespace hoopduel
