// A whole game, headless: the real scene built from the real assets, with a null renderer and audio device,
// a scripted advertising component and an in-memory profile. Steps frames at 60 per second.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_host.hpp"
#include "engine/ads/scripted_advertising.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/input/input_devices.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/store/key_value_store.hpp"
#include "match/match_controller.hpp"
#include "shell/controls_help.hpp"
#include "shell/game_manager.hpp"

namespace hoopduel::testing {

class GameFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  engine::NullRenderer renderer;
  engine::NullAudioDevice audio;
  engine::ScriptedAdvertising ads;
  engine::MemoryStore store;
  engine::FontRasterizer* fonts = nullptr;  // a test that measures text hands one in before SetUp
  engine::InputDevices* devices = nullptr;  // a test of a phone hands one in before SetUp
  std::unique_ptr<app::GameHost> host;
  std::vector<engine::Trace::Json> events;  // every traced event, in order
  std::vector<std::string> samples;         // every frame's state line, as written

  // The fixture's player has read the first match's keys overlay, which holds the countdown until dismissed; a
  // test of that overlay deletes the key.
  GameFixture() { store.SetInt(ControlsHelp::Key_ControlsShown, 1); }
  void SetUp() override;
  void TearDown() override { host.reset(); }
  // The game started again on the same profile, with a fresh trace.
  void Restart() {
    TearDown();
    events.clear();
    samples.clear();
    SetUp();
  }
  // The game data the fixture builds from; a test may hand in a changed copy.
  virtual std::filesystem::path Assets() const { return HOOPDUEL_ASSET_DIR; }

  engine::Scene& scene() const { return host->scene(); }
  // The scene's controller of that type; the game scene has every one.
  template <class T>
  T& Controller() const {
    T* found = scene().Service<T>();
    if (!found) throw std::logic_error("the scene has no such controller");
    return *found;
  }
  MatchController& match() const { return Controller<MatchController>(); }
  GameManager& manager() const { return Controller<GameManager>(); }

  void Frames(int count);
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Steps until `done` holds; false if it did not within `limit` seconds.
  template <class Condition>
  bool RunUntil(Condition done, float limit = 120) {
    for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  void Tap(engine::Vector2 canvasPoint);
  void Press(engine::KeyCode key);
  // From the loading screen to a quick match whose countdown has just begun.
  void StartQuickMatch();
  // ...and on until play is released.
  void StartPlaying();
  int CountEvents(const std::string& kind) const;

  // Taps the centre of the widget at `path`; a path that names nothing shown fails the test.
  void Click(const char* path);
  bool Shown(ScreenId type) const;
  // Every shown widget of `over` whose rectangle, grown by `clearance` pixels on every side, covers part of a
  // shown widget of `under`, as "A covers B".
  std::vector<std::string> Covering(const std::vector<std::string>& over, const std::vector<std::string>& under,
                                    float clearance = 0);
  template <class ScreenT>
  ScreenT& Screen() {
    for (GameScreen* screen : manager().Screens)
      if (auto* found = dynamic_cast<ScreenT*>(screen)) return *found;
    throw std::logic_error("no such screen");
  }
  void ReachHome() { ASSERT_TRUE(RunUntil([&] { return Shown(ScreenId::Home); }, 10)) << "home never opened"; }
  // Ends the match as decided with these points and opens the result screen, as the match controller does.
  void EndMatch(int playerPoints, int cpuPoints);
};

}  // namespace hoopduel::testing
