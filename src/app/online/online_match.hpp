// The real match played online: the game's own scene, run headless from the room's seed to a two-player match,
// both sides steered by set buttons from each tick's pair of inputs (one tick is one frame of one fixed step); the
// local player's keys read apart from the scene, so that only the ticks' inputs reach the match.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/game_controls.hpp"
#include "actors/side_controls.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/input_script.hpp"
#include "engine/render/font_rasterizer.hpp"
#include "engine/render/picture_loader.hpp"
#include "engine/net/relay_protocol.hpp"
#include "engine/render/renderer.hpp"
#include "engine/rollback/rollback_session.hpp"

namespace hoopduel::app {

struct GameData;

// Where a match is seen and heard: a window's renderer, sound, text and pictures.
struct MatchWindow {
  engine::Renderer& renderer;
  engine::AudioDevice& audio;
  engine::FontRasterizer& fonts;
  engine::PictureLoader& pictures;
};

// One side's four controls of a tick as the bits that travel: held left, held right, and the four presses.
engine::rollback::Input PackButtons(const SideButtons& buttons);
SideButtons UnpackButtons(engine::rollback::Input input);

// The two players' points when the match ended: the left side's (the room's creator) and the right side's.
struct OnlineScore {
  int left = 0, right = 0;
  // The side with more points (0 the left, 1 the right); -1 for a draw.
  int Winner() const { return left == right ? -1 : left > right ? 0 : 1; }
};

// A Simulation for the rollback session that cannot save or restore itself yet (the scene holds the whole front
// end): played in lockstep only, Save and Load throw.
class OnlineMatch final : public engine::rollback::Simulation {
 public:
  // Builds the game seeded with `seed` on a profile kept in memory (an online match touches no stored coins or
  // missions), runs it to the home screen and opens the two-player match, each side's player in his look (side
  // 0's first; the server checked them); writes the trace to `tracePath` unless it is empty. Drawn and heard
  // through `shown` (a window), else headless. Throws std::runtime_error when the game never reaches its home
  // screen.
  OnlineMatch(const GameData& data, std::uint64_t seed, const std::array<engine::net::PlayerLook, 2>& looks,
              const std::string& tracePath = "", const MatchWindow* shown = nullptr);
  ~OnlineMatch() override;

  std::string Save() const override;
  void Load(const std::string& state) override;
  void Step(engine::rollback::Input left, engine::rollback::Input right) override;
  std::uint64_t Fingerprint() const override;

  // The match has ended (at the last step); its score.
  std::optional<OnlineScore> Result() const { return result_; }
  // Ticks stepped since the match opened.
  std::int64_t Ticks() const { return ticks_; }
  // Reports a desync in the match's trace.
  void TraceDesync(std::int64_t tick, std::uint64_t ours, std::uint64_t theirs);
  // Whether the trace got to its file whole.
  bool FinishTrace();
  // Draws the match as it stands, and `over` over it (with a window only).
  void Draw(const std::function<void()>& over = {});

  // What the local player's fingers (and the mouse, as a finger) do on the match's on-screen buttons: the
  // walking buttons held, the presses made now, and a press of the pause button.
  struct Touched {
    SideButtons buttons;
    bool pause = false;
  };
  // Takes in the local player's pointer events of one tick (the buttons also show while fingers play). Only
  // this side's window sees them: they reach the match as the tick's input, like the keys.
  Touched Touch(const std::vector<engine::InputEvent>& events);

 private:
  struct Game;
  std::unique_ptr<Game> game_;
  std::optional<OnlineScore> result_;
  std::int64_t ticks_ = 0;
};

// The local player's keys (the single player's keys as he mapped them, or an input script's), read once a tick
// on a clock of their own: a script's frame 1 is the match's first tick.
class LocalKeys {
 public:
  // From the script, and from `window` when there is one, through `controls`.
  LocalKeys(std::optional<engine::InputScript> script, engine::InputEventSource* window, GameControls controls);
  ~LocalKeys();
  // Takes in the next tick's key events; the controls as they then stand.
  engine::rollback::Input ReadNextTick();
  // That tick's events, and whether the pause key went down in it.
  const std::vector<engine::InputEvent>& TickEvents() const;
  bool PauseAsked() const;
  // Every key and pointer held counts as let go (its release went elsewhere).
  void LetGo();
  // The player asked to close (a script's "quit"): he leaves the match, and loses it.
  bool QuitRequested() const;

 private:
  struct Keys;
  std::unique_ptr<Keys> keys_;
};

}  // namespace hoopduel::app
