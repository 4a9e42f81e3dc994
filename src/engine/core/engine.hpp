// The frame: input, fixed steps (FixedUpdate, physics, callbacks), Update, routines, LateUpdate, deferred
// destroys, render. Systems (input, physics, UI, renderer) plug into their phases through EngineSystem.
#pragma once

#include <vector>

#include "engine/core/scene.hpp"

namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Phase 1: pump events, update input state, deliver pointer events to widgets.
  virtual void BeginFrame(Scene&) {}
  // Phase 2, once per fixed step after FixedUpdate: advance the simulation and deliver its callbacks.
  virtual void Step(Scene&, float fixedDelta) { (void)fixedDelta; }
  // Phase 7: draw.
  virtual void Render(Scene&) {}
};

class Engine {
 public:
  explicit Engine(Scene& scene) : scene_(scene) {}

  // Systems run in the order they were added.
  void AddSystem(EngineSystem& system) { systems_.push_back(&system); }
  // One frame of `realDelta` seconds (clamped to Time::maximumDeltaTime), with at most
  // Time::maximumFixedStepsPerFrame fixed steps.
  void Frame(float realDelta);
  Scene& scene() { return scene_; }

 private:
  void RunFixedSteps();

  Scene& scene_;
  std::vector<EngineSystem*> systems_;
  double accumulator_ = 0;
};

}  // namespace engine
