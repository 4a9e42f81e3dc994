// Game time as components read it. The engine's frame writes it; inside FixedUpdate deltaTime reads the
// fixed step. timeScale 0 freezes fixed steps and scaled waits; unscaled values keep running.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  float deltaTime = 0;           // scaled frame time (the fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0;   // real frame time, clamped to maximumDeltaTime
  float fixedDeltaTime = 0.02f;  // physics step, seconds
  float timeScale = 1;           // 0 freezes the game, 1 is normal speed
  float maximumDeltaTime = 0.25f;  // longer frames are clamped, so a stall cannot run away with fixed steps
  // At most this many fixed steps in one frame; the time they leave over is dropped, so a tiny step (or a
  // frame the machine cannot keep up with) slows the game down instead of freezing it.
  int maximumFixedStepsPerFrame = 16;
  double time = 0;               // scaled seconds since start
  double unscaledTime = 0;
  double fixedTime = 0;          // scaled seconds simulated in fixed steps
  std::int64_t frameCount = 0;
  int targetFrameRate = -1;      // the cap the real loop honours; -1 means no cap
  bool inFixedStep = false;
};

}  // namespace engine
