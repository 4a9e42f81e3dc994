#include "app/application.hpp"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/showcase/showcase.hpp"
#include "engine/ads/simulated_advertising.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/sdl/sdl_audio_device.hpp"
#include "engine/sdl/sdl_font_rasterizer.hpp"
#include "engine/skeleton/skeleton_json.hpp"
#include "engine/store/sqlite_store.hpp"

namespace hoopduel::app {
namespace {
constexpr int kDefaultFrameRate = 60;
}

Application::Application(Options options) : options_(std::move(options)) {
  if (options_.seedGiven) scene_.random().Seed(options_.seed);
  OpenProfile();
}

Application::~Application() { scene_.Clear(); }

void Application::OpenProfile() {
  const auto path = engine::ProfileDirectory(options_.profileDir) / "profile.db";
  store_ = engine::SqliteStore::Open(path);
  if (!store_) {
    engine::log::Warn("playing without a saved profile: nothing will be kept after this run");
    store_ = std::make_unique<engine::MemoryStore>();
  }
}

std::filesystem::path Application::AssetDir() const {
  return std::filesystem::path(options_.configDir.empty() ? HOOPDUEL_ASSET_DIR : options_.configDir);
}

bool Application::OpenBackends() {
  if (!options_.headless) {
    window_ = engine::SdlWindow::Open("Hoop Duel", options_.fullscreen);
    if (!window_) return false;
    renderer_ = &window_->renderer();
    audio_ = engine::SdlAudioDevice::Open();
  } else if (!options_.screenshot.empty()) {
    offscreen_ = engine::SdlOffscreen::Create(static_cast<int>(engine::kCanvasSize.x),
                                              static_cast<int>(engine::kCanvasSize.y));
    if (!offscreen_) return false;
    renderer_ = &offscreen_->renderer();
  } else {
    nullRenderer_ = std::make_unique<engine::NullRenderer>();
    renderer_ = nullRenderer_.get();
  }
  // Text is only worth rasterizing when something will be seen.
  if (!nullRenderer_) fonts_ = std::make_unique<engine::SdlFontRasterizer>();
  if (!audio_) audio_ = std::make_unique<engine::NullAudioDevice>();
  audio_->SetMasterMute(options_.mute);
  if (options_.noAds) ads_ = std::make_unique<engine::AdvertsOff>();
  else ads_ = std::make_unique<engine::SimulatedAdvertising>(scene_);
  return true;
}

bool Application::OpenInputScript() {
  if (options_.inputScript.empty()) return true;
  script_ = engine::InputScript::Load(options_.inputScript);
  if (!script_) return false;
  script_->Play(scene_.time());
  input_.AddSource(*script_);
  return true;
}

void Application::InstallServices() {
  if (window_) input_.AddSource(*window_);
  engine_.AddSystem(input_);
  engine_.AddSystem(ui_);
  engine_.AddSystem(physics_);
  engine_.AddSystem(sprites_);
  sounds_.LoadFolder(AssetDir() / "sounds", *audio_);
  scene_.SetService<engine::Renderer>(renderer_);
  scene_.SetService<engine::FontRasterizer>(fonts_.get());
  scene_.SetService<engine::PictureLoader>(&pictures_);
  scene_.SetService<engine::AudioDevice>(audio_.get());
  scene_.SetService<engine::AudioLibrary>(&sounds_);
  scene_.SetService<engine::Advertising>(ads_.get());
  scene_.SetService<engine::UiSystem>(&ui_);
  scene_.SetService<engine::KeyValueStore>(store_.get());
}

bool Application::LoadGameData() {
  try {
    config_ = LoadGameConfig(AssetDir() / "config");
  } catch (const ConfigError& e) {
    std::fprintf(stderr, "hoopduel: %s\n", e.what());
    return false;
  }
  const auto rigFile = AssetDir() / "skeleton" / "character.json";
  engine::SkeletonLoad rig = engine::SkeletonJson::ReadFile(rigFile);
  if (!rig) {
    std::fprintf(stderr, "hoopduel: %s\n", rig.error.c_str());
    return false;
  }
  rig_ = rig.data;
  return true;
}

// The game's clock, physics and camera from the configuration, the trace if one was asked for, and the scene.
void Application::InstallGame() {
  engine::Time& t = scene_.time();
  t.fixedDeltaTime = config_.match.fixedDeltaTime;
  physics_.SetGravity3D({0, config_.match.gravity3D});
  camera_.worldHeight = config_.court.camera.worldHeight;
  camera_.center = {config_.court.camera.center.x, config_.court.camera.center.y};
  renderer_->SetCamera(camera_);
  scene_.SetService<engine::Camera>(&camera_);

  skeletons_ = std::make_unique<engine::SkeletonRenderSystem>(*renderer_, (AssetDir() / "art").string());
  engine_.AddSystem(*skeletons_);
  if (!options_.trace.empty()) {
    trace_ = std::make_unique<engine::Trace>(options_.trace);
    if (!trace_->Good()) engine::log::Warn("cannot write the trace to {}", options_.trace);
    sampler_ = std::make_unique<TraceSampler>(*trace_);
    engine_.AddSystem(*sampler_);
    scene_.SetService<engine::Trace>(trace_.get());
  }
  if (options_.showcase) {
    scene_.SetBuilder(showcase::Build);
    return;
  }
  // A reload (key W) builds from a fresh context: the old one went with the objects that used it.
  scene_.SetBuilder([this](engine::Scene&) {
    context_ = std::make_unique<SceneContext>(SceneContext{scene_, config_, *renderer_, AssetDir(), rig_});
    BuildGameScene(*context_);
  });
}

int Application::Run() {
  if (!LoadGameData()) return 2;
  if (!OpenBackends() || !OpenInputScript()) return 1;
  InstallServices();
  InstallGame();
  scene_.Build();
  return options_.headless ? RunHeadless() : RunWindow();
}

int Application::RunHeadless() {
  const engine::Time& t = scene_.time();
  const int rate = t.targetFrameRate > 0 ? t.targetFrameRate : kDefaultFrameRate;
  for (int i = 0; i < options_.frames && !input_.QuitRequested(); ++i) {
    renderer_->BeginFrame();
    engine_.Frame(1.0f / static_cast<float>(rate));
  }
  if (!offscreen_) return 0;
  renderer_->EndFrame();
  return offscreen_->SavePng(options_.screenshot) ? 0 : 1;
}

int Application::RunWindow() {
  using Clock = std::chrono::steady_clock;
  auto previous = Clock::now();
  float delta = 1.0f / kDefaultFrameRate;
  for (int frame = 0; !input_.QuitRequested() && (options_.frames < 0 || frame < options_.frames); ++frame) {
    renderer_->BeginFrame();
    engine_.Frame(delta);
    renderer_->EndFrame();
    if (const int cap = scene_.time().targetFrameRate; cap > 0)
      std::this_thread::sleep_until(previous + std::chrono::duration<double>(1.0 / cap));
    const auto now = Clock::now();
    delta = std::chrono::duration<float>(now - previous).count();
    previous = now;
  }
  return 0;
}

}  // namespace hoopduel::app
