/*
 * Reads the game's configuration and rig into a GameData, wires a host's systems and the caller's
 * backends into one scene, and sets the builder that fills it. Reading is kept apart from hosting,
 * so bad data fails before a host exists. Install comes before Build, since the game scene's
 * builder uses the renderer pointer stored there. A trace is optional and joins the same scene as
 * one more service, with one more system when states are wanted too.
 */
#include "app/game_host.hpp"

#include "app/config/asset_check.hpp"
#include "app/showcase/showcase.hpp"
#include "engine/core/log.hpp"
#include "engine/skeleton/skeleton_json.hpp"

namespace hoopduel::app {

GameData GameData::Read(std::filesystem::path assets) {
  GameData data{std::move(assets), {}, nullptr};
  data.config = LoadGameConfig(data.assets / "config");
  const auto rigFile = data.assets / "skeleton" / "character.json";
  engine::SkeletonLoad rig = engine::SkeletonJson::ReadFile(rigFile);
  if (!rig) throw ConfigError(rig.error);
  // The check dereferences the rig, so it has to come after the error test above. It also runs
  // before the rig is handed on, so the returned value holds only a rig that passed.
  CheckRigAssets(*rig.data, rigFile, data.assets / "art");
  data.rig = rig.data;
  return data;
}

std::optional<GameData> GameData::ReadFor(std::string_view command, std::filesystem::path assets,
                                          std::ostream& err) {
  try {
    return Read(std::move(assets));
  } catch (const ConfigError& e) {
    err << command << ": " << e.what() << "\n";
    return std::nullopt;
  }
}

GameHost::GameHost(const GameData& data) : assets_(data.assets), config_(data.config), rig_(data.rig) {}

// Every object goes before the systems and services it talks to.
GameHost::~GameHost() { scene_.Clear(); }

void GameHost::Install(const Backends& b) {
  renderer_ = &b.renderer;
  engine_.AddSystem(input_);
  engine_.AddSystem(ui_);
  engine_.AddSystem(physics_);
  engine_.AddSystem(sprites_);
  // This system needs the renderer and the art folder, and the renderer arrives only with Install,
  // so it is made here rather than as a plain member. The engine and the scene get it by reference
  // and by bare pointer; the host keeps it alive.
  skeletons_ = std::make_unique<engine::SkeletonRenderSystem>(b.renderer, (assets_ / "art").string());
  engine_.AddSystem(*skeletons_);

  sounds_.LoadFolder(assets_ / "sounds", b.audio);
  scene_.SetService<engine::Renderer>(&b.renderer);
  scene_.SetService<engine::FontRasterizer>(b.fonts);
  scene_.SetService<engine::PictureLoader>(b.pictures);
  scene_.SetService<engine::AudioDevice>(&b.audio);
  scene_.SetService<engine::AudioLibrary>(&sounds_);
  scene_.SetService<engine::Advertising>(&b.ads);
  scene_.SetService<engine::UiSystem>(&ui_);
  scene_.SetService<engine::SkeletonRenderSystem>(skeletons_.get());
  scene_.SetService<engine::KeyValueStore>(&b.store);

  scene_.time().fixedDeltaTime = config_.match.fixedDeltaTime;
  physics_.SetGravity3D({0, config_.match.gravity3D});
  camera_.worldHeight = config_.court.camera.worldHeight;
  camera_.center = {config_.court.camera.center.x, config_.court.camera.center.y};
  b.renderer.SetCamera(camera_);
  scene_.SetService<engine::Camera>(&camera_);
}

void GameHost::TraceTo(const std::string& path, TraceContent content) {
  auto trace = std::make_unique<engine::Trace>(path);
  // A trace that cannot be opened costs a warning, not the run: it is attached all the same.
  if (!trace->Good()) engine::log::Warn("cannot write the trace to {}", path);
  AttachTrace(std::move(trace), content);
}

void GameHost::TraceTo(std::function<void(const engine::Trace::Json&)> sink, TraceContent content) {
  AttachTrace(std::make_unique<engine::Trace>(std::move(sink)), content);
}

void GameHost::AttachTrace(std::unique_ptr<engine::Trace> trace, TraceContent content) {
  trace_ = std::move(trace);
  if (content == TraceContent::StatesAndEvents) {
    // The sampler writes into the trace by reference, so the trace must already be in its member.
    // With EventsOnly no sampler is made, and the trace is reached through the scene service
    // alone.
    sampler_ = std::make_unique<TraceSampler>(*trace_);
    engine_.AddSystem(*sampler_);
  }
  scene_.SetService<engine::Trace>(trace_.get());
}

void GameHost::Build(bool showcase) {
  if (showcase) {
    scene_.SetBuilder([this](engine::Scene& scene) { showcase::Build(scene, rig_); });
  } else {
    // A reload (key W) builds from a fresh context: the old one went with the objects that used it.
    scene_.SetBuilder([this](engine::Scene&) {
      context_ =
          std::make_unique<SceneContext>(SceneContext{scene_, config_, *renderer_, assets_, rig_});
      BuildGameScene(*context_);
    });
  }
  scene_.Build();
}

}  // namespace hoopduel::app
