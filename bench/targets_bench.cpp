// The game's speed targets, each measured against a reference taken in the same run and printed as a ratio:
// a simulated match against real time and against a bare Box2D run of the same court for the same steps, the
// game's physics step against a bare Box2D step of the same world, a busy software-drawn frame against a bare
// clear and present, and the program's start to its first frame headless against its `--version`.
// Times are medians of single frames or steps, and a match's time is the CPU time of its thread, so that a busy
// machine's preemptions do not count. Run pinned to one core:
// taskset -c 2 build/hoopduel_bench --benchmark_filter='Target|FirstDrawn'
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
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
#include "engine/skeleton/skeleton_render_system.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/store/queued_store.hpp"
#include "engine/store/sqlite_store.hpp"
#include "match/match_controller.hpp"
#include "shell/controls_help.hpp"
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
    // A returning player: the controls help does not stop the first countdown, so the match gets into play.
    store_.SetInt(hoopduel::ControlsHelp::Key_ControlsShown, 1);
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

// The CPU time a bare Box2D copy of the court (see BM_TargetPhysicsStepAgainstBox2D) takes for the steps of
// `gameSeconds` of a match of the same level and bot, put into the game's poses before each step (not timed) so
// that it meets the same contacts.
double BareBox2DSeconds(double gameSeconds) {
  engine::NullRenderer renderer;
  MatchInPlay match(renderer);
  engine::PhysicsWorld& physics = *match.host().scene().Service<engine::PhysicsWorld>();
  engine::ReferenceWorld reference(physics);
  const int steps = static_cast<int>(gameSeconds / match.step() + 0.5);
  double cpu = 0;
  for (int i = 0; i < steps; ++i) {
    match.Frame();
    reference.Follow(physics);
    const double start = ThreadCpuSeconds();
    reference.Step(match.step());
    cpu += ThreadCpuSeconds() - start;
  }
  return cpu;
}

// One whole simulated match, as `hoopduel simulate` plays it; the references are the game time it covers and
// the bare Box2D run of its steps.
void BM_TargetSimulatedMatch(benchmark::State& state) {
  const QuietLog quiet;
  hoopduel::app::MatchSetup setup;
  setup.assets = HOOPDUEL_ASSET_DIR;
  setup.seed = 1;
  std::vector<double> cpu, game;
  for (auto _ : state) {
    const double start = ThreadCpuSeconds();
    const hoopduel::app::MatchRecord record = hoopduel::app::PlaySimulatedMatch(setup);
    cpu.push_back(ThreadCpuSeconds() - start);
    game.push_back(record.result.value("game_seconds", 0.0));
  }
  const double match = Median(cpu), seconds = Median(game);
  const double bare = BareBox2DSeconds(seconds);
  state.counters["game_seconds"] = seconds;
  state.counters["cpu_ms"] = match * 1e3;
  state.counters["box2d_ms"] = bare * 1e3;
  state.counters["x_real_time"] = seconds / match;  // target: at least 2500
  state.counters["x_box2d"] = match / bare;         // target: at most 2
}
BENCHMARK(BM_TargetSimulatedMatch)->Iterations(7)->Unit(benchmark::kMillisecond);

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
// presents. The renderer draws a frame over the last one where they differ, as the game's frames follow one
// another; the reference clears an output of its own, so that it leaves the match's last frame in place.
// `drawn_share` is the part of the output a frame drew again (median).
void BM_TargetSoftwareFrameAgainstClear(benchmark::State& state) {
  const QuietLog quiet;
  auto offscreen = engine::SdlOffscreen::Create(1280, 720);
  auto cleared = engine::SdlOffscreen::Create(1280, 720);
  engine::SdlFontRasterizer fonts;
  engine::SdlPictureLoader pictures;
  MatchInPlay match(offscreen->renderer(), &fonts, &pictures);
  for (int i = 0; i < 400; ++i) match.Frame();  // into the play, both characters and the ball on court
  engine::SdlRenderer& renderer = offscreen->renderer();
  std::vector<double> busy, empty, drawn;
  for (auto _ : state) {
    match.Frame();
    auto start = Clock::now();
    renderer.BeginFrame();
    match.host().engine().Draw();
    renderer.EndFrame();
    busy.push_back(Seconds(Clock::now() - start));
    drawn.push_back(static_cast<double>(renderer.DrawnPixels()) / (1280.0 * 720.0));
    start = Clock::now();
    cleared->renderer().ClearAndPresent();
    empty.push_back(Seconds(Clock::now() - start));
  }
  state.counters["busy_ms"] = Median(busy) * 1e3;
  state.counters["clear_ms"] = Median(empty) * 1e3;
  state.counters["ratio"] = Median(busy) / Median(empty);  // target: at most 3
  state.counters["drawn_share"] = Median(drawn);
}
BENCHMARK(BM_TargetSoftwareFrameAgainstClear)->Iterations(300)->Unit(benchmark::kMillisecond);

// A quick match started from the home screen as a player starts it, drawn by the software renderer with the
// real picture reader: the versus screen dresses both previews, one frame of it is drawn, then the in-game
// screen opens and draws its first frame. The random generator is seeded alike before every start, so each
// start after the first shows the same looks again (`again_ms`; `first_ms` is the first start of the run).
void BM_MatchStartWithTheSameLooks(benchmark::State& state) {
  const QuietLog quiet;
  auto offscreen = engine::SdlOffscreen::Create(1280, 720);
  engine::SdlFontRasterizer fonts;
  engine::SdlPictureLoader pictures;
  engine::NullAudioDevice audio;
  engine::AdvertsOff ads;
  engine::MemoryStore store;
  GameHost host(HOOPDUEL_ASSET_DIR);
  host.Install({offscreen->renderer(), audio, ads, store, &fonts, &pictures});
  host.Build();
  const float step = host.config().match.fixedDeltaTime;
  const auto drawnFrame = [&] {
    offscreen->renderer().BeginFrame();
    host.Frame(step);
    offscreen->renderer().EndFrame();
  };
  for (int i = 0; i < 300; ++i) host.Frame(step);  // the loading screen gives way to the home screen
  auto& manager = *host.scene().Service<hoopduel::GameManager>();
  const auto start = [&] {
    host.scene().random().Seed(1);
    host.scene().Service<MatchController>()->PickCpuLevel();
    manager.isQuickMatch = true;
    const auto begin = Clock::now();
    manager.OpenScreen(hoopduel::ScreenId::Vs);
    drawnFrame();
    manager.OpenScreen(hoopduel::ScreenId::Play);
    drawnFrame();
    const double seconds = Seconds(Clock::now() - begin);
    manager.OpenScreen(hoopduel::ScreenId::Home);
    drawnFrame();
    return seconds;
  };
  const double first = start();
  const engine::RepackedSkinCache& skins = host.scene().Service<engine::SkeletonRenderSystem>()->RepackedSkins();
  const int packs = skins.Packs();
  std::vector<double> again;
  for (auto _ : state) again.push_back(start());
  state.counters["first_ms"] = first * 1e3;
  state.counters["again_ms"] = Median(again) * 1e3;
  state.counters["packs_first"] = packs;
  state.counters["packs_again"] = skins.Packs() - packs;  // target: 0
}
BENCHMARK(BM_MatchStartWithTheSameLooks)->Iterations(20)->Unit(benchmark::kMillisecond);

// The wall time of one run of the game's program with these arguments (its output thrown away).
double ProgramSeconds(std::vector<std::string> args) {
  args.insert(args.begin(), HOOPDUEL_PROGRAM);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid = 0;
  int status = 0;
  if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
  const double seconds = Seconds(Clock::now() - start);
  posix_spawn_file_actions_destroy(&quiet);
  return seconds;
}

// The program from its start to its first frame headless, with a profile that exists (made by a first run),
// against `--version` of the same program: what starting costs beyond loading the program itself.
void BM_TargetStartToFirstFrame(benchmark::State& state) {
  const std::filesystem::path profile = std::filesystem::temp_directory_path() / "hoopduel_bench_profile";
  std::filesystem::create_directories(profile);
  const std::vector<std::string> firstFrame{"--headless", "--frames", "1", "--profile", profile.string()};
  ProgramSeconds(firstFrame);
  std::vector<double> runs, versions;
  for (auto _ : state) {
    runs.push_back(ProgramSeconds(firstFrame));
    versions.push_back(ProgramSeconds({"--version"}));
  }
  std::filesystem::remove_all(profile);
  state.counters["first_frame_ms"] = Median(runs) * 1e3;
  state.counters["version_ms"] = Median(versions) * 1e3;
  state.counters["ratio"] = Median(runs) / Median(versions);  // target: at most 1.5
}
BENCHMARK(BM_TargetStartToFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

// The same start in this process, drawing, with the real picture reader (SVG) and a profile that exists on disk,
// opened as the program opens it (as a run that shows its frames starts): the profile opened, the data read, the
// scene built with its pictures, one frame run and drawn, everything closed.
double DrawnStartSeconds(const std::filesystem::path& profile) {
  const auto start = Clock::now();
  {
    auto offscreen = engine::SdlOffscreen::Create(1280, 720);
    engine::SdlFontRasterizer fonts;
    engine::SdlPictureLoader pictures;
    engine::NullAudioDevice audio;
    engine::AdvertsOff ads;
    engine::QueuedStore store(engine::SqliteStore::Open(profile, nullptr, {}, engine::StartCopy::Later));
    GameHost host(HOOPDUEL_ASSET_DIR);
    host.Install({offscreen->renderer(), audio, ads, store, &fonts, &pictures});
    host.Build();
    offscreen->renderer().BeginFrame();
    host.Frame(1.0f / 60);
    offscreen->renderer().EndFrame();
  }
  return Seconds(Clock::now() - start);
}

void BM_StartToFirstDrawnFrame(benchmark::State& state) {
  const QuietLog quiet;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "hoopduel_bench_drawn_profile";
  std::filesystem::create_directories(folder);
  const std::filesystem::path profile = folder / "profile.db";
  DrawnStartSeconds(profile);  // the first start writes the profile's first-run records
  std::vector<double> runs;
  for (auto _ : state) runs.push_back(DrawnStartSeconds(profile));
  std::filesystem::remove_all(folder);
  state.counters["first_frame_ms"] = Median(runs) * 1e3;
}
BENCHMARK(BM_StartToFirstDrawnFrame)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
