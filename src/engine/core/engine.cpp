/*
 * Turns one real time step into a clamped unscaled step, a varying number of fixed steps and one
 * scaled update. Scaled time left over from the fixed steps waits in the accumulator for later
 * frames, and systems are called around the scene's own phases.
 */
#include "engine/core/engine.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void Engine::Frame(float realDelta) {
  Time& t = scene_.time();
  const float clamped = std::clamp(realDelta, 0.0f, t.maximumDeltaTime);
  ++t.frameCount;
  t.unscaledDeltaTime = clamped;
  t.unscaledTime += clamped;

  for (EngineSystem* s : systems_) s->BeginFrame(scene_);

  accumulator_ += static_cast<double>(clamped) * t.timeScale;
  RunFixedSteps();

  // Set only after the fixed steps, since they leave deltaTime at the fixed length.
  t.deltaTime = clamped * t.timeScale;
  t.time += t.deltaTime;
  scene_.RunUpdate();
  scene_.RunRoutines();
  scene_.RunLateUpdate();
  scene_.FlushDestroyed();
  if (drawing_) Draw();
  for (EngineSystem* s : systems_) s->AfterFrame(scene_);
}

void Engine::Draw() {
  for (EngineSystem* s : systems_) s->Render(scene_);
}

void Engine::RunFixedSteps() {
  Time& t = scene_.time();
  t.inFixedStep = true;
  int steps = 0;
  // With a fixed step of 0.02, an accumulator of 0.05 runs two steps and keeps 0.01. At time scale
  // 0 no step runs, whatever is left over.
  while (t.timeScale > 0 && accumulator_ >= t.fixedDeltaTime) {
    if (steps == t.maximumFixedStepsPerFrame) {
      // Behind by more than the cap: keep only the part of a step that is left, and let the rest go.
      accumulator_ = t.fixedDeltaTime > 0 ? std::fmod(accumulator_, static_cast<double>(t.fixedDeltaTime)) : 0;
      break;
    }
    ++steps;
    accumulator_ -= t.fixedDeltaTime;
    t.deltaTime = t.fixedDeltaTime;
    scene_.RunFixedUpdate();
    for (EngineSystem* s : systems_) s->Step(scene_, t.fixedDeltaTime);
    t.fixedTime += t.fixedDeltaTime;
  }
  t.inFixedStep = false;
}

}  // namespace engine
