// The game's speed targets, each measured against a reference taken in the same run and printed as a ratio:
// a simulated match against real time, the game's physics step against a bare Box2D step of the same world,
// a busy software-drawn frame against an empty clear and present, and the time from start to the first frame.
// Times are medians of single frames or steps, and a match's time is the CPU time of its thread, so that a busy
// machine's preemptions do not count. Run pinned to one core: taskset -c 2 build/hoopduel_bench --benchmark_filter=Target
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/game_host.hpp"
#include "app/tools/player_bot.hpp"
#include "app/tools/simulated_match.hpp"
#include "engine/ads/advertising.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/reference_world.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/sdl/sdl_font_rasterizer.hpp"
#include "engine/sdl/sdl_offscreen.hpp"
#include "engine/sdl/sdl_picture_loader.hpp"
#include "engine/store/key_value_store.hpp"
#include "match/match_controller.hpp"
#include "shell/game_manager.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using hoopduel::MatchController;
using hoopduel::app::GameHost;
using hoopduel::app::PlayerBot;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
  std::nth_element(samples.begin(), middle, samples.end());
  return *middle;
}

// The game's info lines are for developers at a terminal; a timed run keeps only warnings, as simulate does.
class QuietLog {
 public:
  QuietLog() : previous_(engine::log::GetLevel()) { engine::log::SetLevel(engine::log::Level::Warning); }
  ~QuietLog() { engine::log::SetLevel(previous_); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  engine::log::Level previous_;
};

// A quick match against the base CPU level with the chasing bot, played frame by frame at the fixed step.
class MatchInPlay {
 public:
  explicit MatchInPlay(engine::Renderer& renderer, engine::FontRasterizer* fonts = nullptr,
                       engine::PictureLoader* pictures = nullptr)
      : host_(HOOPDUEL_ASSET_DIR), bot_(PlayerBot::Kind::Chaser, 1) {
    host_.scene().random().Seed(1);
    host_.Install({renderer, audio_, ads_, store_, fonts, pictures});
    host_.ShowFrames(false);
    host_.Build();
    step_ = host_.config().match.fixedDeltaTime;
    for (int i = 0; i < 300; ++i) host_.Frame(step_);  // the loading screen gives way to the home screen
    match_ = host_.scene().Service<MatchController>();
    match_->PickCpuLevel(std::vector<int>{0});
    host_.scene().Service<hoopduel::GameManager>()->OpenScreen(hoopduel::ScreenId::Play);
  }
  void Frame() {
    bot_.Think(*match_, host_.input(), step_);
    host_.Frame(step_);
  }
  GameHost& host() { return host_; }
  float step() const { return step_; }

 private:
  engine::NullAudioDevice audio_;
  engine::AdvertsOff ads_;
  engine::MemoryStore store_;
  GameHost host_;
  PlayerBot bot_;
  MatchController* match_ = nullptr;
  float step_ = 0.02f;
};

// One whole simulated match, as `hoopduel simulate` plays it; the reference is the game time it covers.
void BM_TargetSimulatedMatch(benchmark::State& state) {
  const QuietLog quiet;
  hoopduel::app::MatchSetup setup;
  setup.assets = HOOPDUEL_ASSET_DIR;
  setup.seed = 1;
  double game = 0, cpu = 0;
  for (auto _ : state) {
    const double start = ThreadCpuSeconds();
    const hoopduel::app::MatchRecord record = hoopduel::app::PlaySimulatedMatch(setup);
    cpu += ThreadCpuSeconds() - start;
    game += record.result.value("game_seconds", 0.0);
  }
  state.counters["game_seconds"] = game / static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations()) * 1e3;
  state.counters["x_real_time"] = game / cpu;  // target: at least 2000
}
BENCHMARK(BM_TargetSimulatedMatch)->Unit(benchmark::kMillisecond);

// Times the physics step inside real frames: the last component's FixedUpdate starts the clock (after it only
// the physics runs), and a system after the physics stops it.
class PhysicsClock final : public engine::Component, public engine::EngineSystem {
 public:
  void FixedUpdate() override { start_ = Clock::now(); }
  void Step(engine::Scene&, float) override { steps_.push_back(Seconds(Clock::now() - start_)); }
  const std::vector<double>& Steps() const { return steps_; }

 private:
  Clock::time_point start_;
  std::vector<double> steps_;
};

// The game's physics step during a match, against a bare Box2D world copied from the game's bodies at kick-off
// (floor, walls, hoops, both characters, the ball; the same step and iterations), put back into the game's poses
// and motion before each of its steps (not timed) so that it meets the same contacts.
void BM_TargetPhysicsStepAgainstBox2D(benchmark::State& state) {
  const QuietLog quiet;
  engine::NullRenderer renderer;
  MatchInPlay match(renderer);
  engine::PhysicsWorld& physics = *match.host().scene().Service<engine::PhysicsWorld>();
  engine::ReferenceWorld reference(physics);
  auto& clock = match.host().scene().CreateObject("physics clock").AddComponent<PhysicsClock>();
  match.host().engine().AddSystem(clock);
  std::vector<double> bare;
  for (auto _ : state) {
    match.Frame();
    reference.Follow(physics);
    const auto start = Clock::now();
    reference.Step(match.step());
    bare.push_back(Seconds(Clock::now() - start));
  }
  const double game = Median(clock.Steps());
  const double box2d = Median(bare);
  state.counters["game_step_us"] = game * 1e6;
  state.counters["box2d_step_us"] = box2d * 1e6;
  state.counters["ratio"] = game / box2d;  // target: at most 3
  state.counters["colliders"] = static_cast<double>(physics.ColliderCount());
  state.counters["box2d_fixtures"] = static_cast<double>(reference.FixtureCount());
}
BENCHMARK(BM_TargetPhysicsStepAgainstBox2D)->Iterations(4000);

// A busy frame of a match drawn by the software renderer at 1280×720, against a frame that only clears and
// presents.
void BM_TargetSoftwareFrameAgainstClear(benchmark::State& state) {
  const QuietLog quiet;
  auto offscreen = engine::SdlOffscreen::Create(1280, 720);
  engine::SdlFontRasterizer fonts;
  engine::SdlPictureLoader pictures;
  MatchInPlay match(offscreen->renderer(), &fonts, &pictures);
  for (int i = 0; i < 400; ++i) match.Frame();  // into the play, both characters and the ball on court
  engine::Renderer& renderer = offscreen->renderer();
  std::vector<double> busy, empty;
  for (auto _ : state) {
    match.Frame();
    auto start = Clock::now();
    renderer.BeginFrame();
    match.host().engine().Draw();
    renderer.EndFrame();
    busy.push_back(Seconds(Clock::now() - start));
    start = Clock::now();
    renderer.BeginFrame();
    renderer.EndFrame();
    empty.push_back(Seconds(Clock::now() - start));
  }
  state.counters["busy_ms"] = Median(busy) * 1e3;
  state.counters["clear_ms"] = Median(empty) * 1e3;
  state.counters["ratio"] = Median(busy) / Median(empty);  // target: at most 3
}
BENCHMARK(BM_TargetSoftwareFrameAgainstClear)->Iterations(300)->Unit(benchmark::kMillisecond);

// From nothing to the first frame headless: the data read, the scene built, one frame run.
void BM_TargetStartToFirstFrame(benchmark::State& state) {
  const QuietLog quiet;
  std::vector<double> runs;
  for (auto _ : state) {
    const auto start = Clock::now();
    engine::NullRenderer renderer;
    engine::NullAudioDevice audio;
    engine::AdvertsOff ads;
    engine::MemoryStore store;
    GameHost host(HOOPDUEL_ASSET_DIR);
    host.Install({renderer, audio, ads, store});
    host.ShowFrames(false);
    host.Build();
    host.Frame(1.0f / 60);
    runs.push_back(Seconds(Clock::now() - start));
  }
  const double each = Median(runs);
  state.counters["first_frame_ms"] = each * 1e3;
  state.counters["of_50ms"] = each / 0.050;  // target: at most 1
}
BENCHMARK(BM_TargetStartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
