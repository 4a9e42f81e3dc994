// The running program: owns the scene, the engine loop, the profile store and the backends chosen for this
// run (window or headless), and drives frames until the run is over.
#pragma once

#include <memory>

#include "app/options.hpp"
#include "engine/core/engine.hpp"
#include "engine/store/key_value_store.hpp"

namespace hoopduel::app {

class Application {
 public:
  explicit Application(Options options);
  ~Application();

  // Runs the program; returns the process exit status.
  int Run();

  engine::Scene& scene() { return scene_; }
  engine::KeyValueStore& store() { return *store_; }

 private:
  void OpenProfile();
  int RunHeadless();

  Options options_;
  engine::Scene scene_;
  engine::Engine engine_{scene_};
  std::unique_ptr<engine::KeyValueStore> store_;
};

}  // namespace hoopduel::app
