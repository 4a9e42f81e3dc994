#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_host.hpp"
#include "engine/ads/scripted_advertising.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/store/key_value_store.hpp"
#include "match/match_controller.hpp"
#include "shell/game_manager.hpp"

namespace hoopduel::app {
namespace {

struct PlayedRun {
  std::vector<std::string> events;
  int stateLines = 0;
  int batches = 0;
};

// Home screen, then a quick match against the CPU for a few seconds, with the given drawing and trace.
PlayedRun Play(bool shown, TraceContent content) {
  engine::NullRenderer renderer;
  engine::NullAudioDevice audio;
  engine::ScriptedAdvertising ads;
  engine::MemoryStore store;
  PlayedRun run;
  GameHost host(HOOPDUEL_ASSET_DIR);
  host.scene().random().Seed(77);
  host.Install({renderer, audio, ads, store});
  host.TraceTo(
      [&run](const engine::Trace::Json& line) {
        if (line.contains("event")) run.events.push_back(line.dump());
        else ++run.stateLines;
      },
      content);
  host.ShowFrames(shown);
  host.Build();
  for (int i = 0; i < 300; ++i) host.Frame(1.0f / 60);
  host.scene().Service<MatchController>()->PickCpuLevel();
  host.scene().Service<GameManager>()->OpenScreen(ScreenId::Play);
  for (int i = 0; i < 900; ++i) host.Frame(1.0f / 60);
  run.batches = renderer.Batches();
  return run;
}

// Drawing and state sampling are for eyes and replays only: leaving them out changes nothing in the game.
TEST(GameHostTest, ARunThatShowsNoFrameDrawsNothingAndPlaysTheSame) {
  const PlayedRun seen = Play(true, TraceContent::StatesAndEvents);
  const PlayedRun unseen = Play(false, TraceContent::EventsOnly);
  EXPECT_GT(seen.batches, 0);
  EXPECT_EQ(unseen.batches, 0);
  EXPECT_EQ(seen.stateLines, 1200);
  EXPECT_EQ(unseen.stateLines, 0);
  EXPECT_GT(seen.events.size(), 10u);
  EXPECT_EQ(unseen.events, seen.events);
}

}  // namespace
}  // namespace hoopduel::app
