// The frame: input, fixed steps (FixedUpdate, physics, callbacks), Update, routines, LateUpdate, deferred
// destroys, render, and a last look at the finished frame. Systems (input, physics, UI, renderer, the trace)
// plug into their phases through EngineSystem.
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
  // Phase 7: draw; skipped while the engine is not drawing.
  virtual void Render(Scene&) {}
  // Phase 8: the frame is over, drawn or not (the trace samples the game's state here).
  virtual void AfterFrame(Scene&) {}
};

class Engine {
 public:
  explicit Engine(Scene& scene) : scene_(scene) {}

  // Systems run in the order they were added.
  void AddSystem(EngineSystem& system) { systems_.push_back(&system); }
  // One frame of `realDelta` seconds (clamped to Time::maximumDeltaTime), with at most
  // Time::maximumFixedStepsPerFrame fixed steps.
  void Frame(float realDelta);
  // A run that shows no frame (a simulated match, headless without a screenshot) turns drawing off, so no draw
  // geometry is built and no picture is loaded. On by default.
  void SetDrawing(bool drawing) { drawing_ = drawing; }
  bool Drawing() const { return drawing_; }
  // Runs the render phase alone on the scene as it stands: the one frame a screenshot needs.
  void Draw();
  Scene& scene() { return scene_; }

 private:
  void RunFixedSteps();

  Scene& scene_;
  std::vector<EngineSystem*> systems_;
  double accumulator_ = 0;
  bool drawing_ = true;
};

}  // namespace engine
