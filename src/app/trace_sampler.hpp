// Writes one line of the game's state to the trace at the end of every frame: the open screens, the match
// flags and clock, both scores, and where each actor is and what it is doing.
#pragma once

#include "engine/core/engine.hpp"
#include "engine/core/trace.hpp"

namespace hoopduel::app {

// The game's state as it stands: the line the sampler writes, and part of a replay step's fingerprint.
engine::Trace::Json GameStateLine(const engine::Scene& scene);

class TraceSampler final : public engine::EngineSystem {
 public:
  explicit TraceSampler(engine::Trace& trace) : trace_(trace) {}
  void AfterFrame(engine::Scene& scene) override;

 private:
  engine::Trace& trace_;
};

}  // namespace hoopduel::app
