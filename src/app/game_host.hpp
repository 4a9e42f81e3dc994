// The game without its window: the scene, the engine loop and its systems (input, UI, physics, sprites,
// skeletons), the configuration and the rig, and the scene builder. The program, `simulate` and the scenario
// tests all run the game through it, each with the backends it needs.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/config/game_config.hpp"
#include "app/scene/scene_context.hpp"
#include "app/trace_sampler.hpp"
#include "engine/ads/advertising.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/trace.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/font_rasterizer.hpp"
#include "engine/render/picture_loader.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_render_system.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/input_pointer.hpp"
#include "engine/ui/ui_system.hpp"

namespace hoopduel::app {

// What the host draws, plays and keeps things with. Not owned; they must outlive the host.
struct Backends {
  engine::Renderer& renderer;
  engine::AudioDevice& audio;
  engine::Advertising& ads;
  engine::KeyValueStore& store;
  engine::FontRasterizer* fonts = nullptr;      // none: text is laid out but never rasterized
  engine::PictureLoader* pictures = nullptr;
};

// What a trace holds: the game's events alone, or also a line of the game's state after every frame.
enum class TraceContent { EventsOnly, StatesAndEvents };

// What a host reads before it builds anything: the configuration and the rig under `assets`. Read once, it
// starts any number of hosts (simulate reads it once for all its matches).
struct GameData {
  std::filesystem::path assets;
  GameConfig config;
  std::shared_ptr<const engine::SkeletonData> rig;

  // Throws ConfigError naming the file and the field.
  static GameData Read(std::filesystem::path assets);
  // As Read, but a command's way: the error goes to `err` after `command` ("hoopduel serve: …") and nothing
  // comes back, for the command to exit with status 2.
  static std::optional<GameData> ReadFor(std::string_view command, std::filesystem::path assets, std::ostream& err);
};

class GameHost {
 public:
  // Reads the configuration and the rig under `assets`; throws ConfigError naming the file and the field.
  explicit GameHost(std::filesystem::path assets) : GameHost(GameData::Read(std::move(assets))) {}
  explicit GameHost(const GameData& data);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Registers the backends and the engine's systems as scene services; call once, before Build.
  void Install(const Backends& backends);
  // Writes the trace to `path`, or hands each line to `sink`.
  void TraceTo(const std::string& path, TraceContent content = TraceContent::StatesAndEvents);
  // Whether the trace written to a file got there whole (true when there is none).
  bool FinishTrace() { return !trace_ || trace_->Finish(); }
  void TraceTo(std::function<void(const engine::Trace::Json&)> sink,
               TraceContent content = TraceContent::StatesAndEvents);
  // Off for a run that shows no frame: nothing is drawn (see Engine::SetDrawing). On by default.
  void ShowFrames(bool shown) { engine_.SetDrawing(shown); }
  // Builds the game scene (or the engine's test scene); a reload builds the same again.
  void Build(bool showcase = false);
  void Frame(float seconds) { engine_.Frame(seconds); }

  engine::Scene& scene() { return scene_; }
  engine::Input& input() { return input_; }
  engine::Engine& engine() { return engine_; }
  const GameConfig& config() const { return config_; }
  // The configuration and rig the host was built from, to build more games from.
  GameData data() const { return {assets_, config_, rig_}; }
  const std::filesystem::path& assets() const { return assets_; }

 private:
  std::filesystem::path assets_;
  GameConfig config_;
  std::shared_ptr<const engine::SkeletonData> rig_;
  engine::Renderer* renderer_ = nullptr;
  engine::Camera camera_;
  engine::AudioLibrary sounds_;

  engine::Scene scene_;
  engine::Engine engine_{scene_};
  engine::Input input_{scene_};
  engine::InputPointer pointer_{input_};
  engine::UiSystem ui_{pointer_};
  engine::PhysicsWorld physics_{scene_};
  engine::SpriteSystem sprites_;
  std::unique_ptr<engine::SkeletonRenderSystem> skeletons_;
  std::unique_ptr<engine::Trace> trace_;
  std::unique_ptr<TraceSampler> sampler_;
  std::unique_ptr<SceneContext> context_;

  void AttachTrace(std::unique_ptr<engine::Trace> trace, TraceContent content);
};

}  // namespace hoopduel::app
