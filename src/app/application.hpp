// The running program: owns the scene, the engine loop, the profile store and the backends chosen for this
// run (a window, or headless with null backends and an offscreen renderer for screenshots), and drives frames
// until the run is over.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/config/game_config.hpp"
#include "app/options.hpp"
#include "app/scene/scene_context.hpp"
#include "app/trace_sampler.hpp"
#include "engine/ads/advertising.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/font_rasterizer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/sdl/sdl_offscreen.hpp"
#include "engine/sdl/sdl_picture_loader.hpp"
#include "engine/sdl/sdl_window.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/input_pointer.hpp"
#include "engine/skeleton/skeleton_render_system.hpp"
#include "engine/ui/ui_system.hpp"

namespace hoopduel::app {

class Application {
 public:
  explicit Application(Options options);
  ~Application();

  // Runs the program; returns the process exit status.
  int Run();

  engine::Scene& scene() { return scene_; }
  engine::KeyValueStore& store() { return *store_; }
  engine::Input& input() { return input_; }

 private:
  void OpenProfile();
  bool OpenBackends();
  bool OpenInputScript();
  void InstallServices();
  // Reads the configuration and the rig; false (after saying why) when either is missing or broken.
  bool LoadGameData();
  void InstallGame();
  std::filesystem::path AssetDir() const;
  int RunHeadless();
  int RunWindow();

  Options options_;
  // Backends: they outlive every scene object, because the destructor clears the scene first.
  std::unique_ptr<engine::SdlWindow> window_;
  std::unique_ptr<engine::SdlOffscreen> offscreen_;
  std::unique_ptr<engine::Renderer> nullRenderer_;
  engine::Renderer* renderer_ = nullptr;
  std::unique_ptr<engine::AudioDevice> audio_;
  std::unique_ptr<engine::FontRasterizer> fonts_;
  engine::SdlPictureLoader pictures_;
  engine::AudioLibrary sounds_;
  std::unique_ptr<engine::Advertising> ads_;

  engine::Scene scene_;
  engine::Engine engine_{scene_};
  engine::Input input_{scene_};
  std::optional<engine::InputScript> script_;
  engine::InputPointer pointer_{input_};
  engine::UiSystem ui_{pointer_};
  engine::PhysicsWorld physics_{scene_};
  engine::SpriteSystem sprites_;
  std::unique_ptr<engine::KeyValueStore> store_;

  GameConfig config_;
  std::shared_ptr<const engine::SkeletonData> rig_;
  engine::Camera camera_;
  std::unique_ptr<engine::SkeletonRenderSystem> skeletons_;
  std::unique_ptr<engine::Trace> trace_;
  std::unique_ptr<TraceSampler> sampler_;
  std::unique_ptr<SceneContext> context_;
};

}  // namespace hoopduel::app
