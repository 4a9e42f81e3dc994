// A small deterministic two-player simulation for the rollback tests: two runners and a spinning ball on a line,
// pushed by their inputs, bouncing off each other, with a random generator in the state; and the input streams
// that drive it.
#pragma once

#include <cstdint>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/fingerprint.hpp"
#include "engine/core/trig.hpp"
#include "engine/rollback/rollback_session.hpp"

namespace engine::testing {

class DuelSimulation : public rollback::Simulation {
 public:
  // A simulation whose Save leaves out the random generator: the fault the sync test must catch.
  explicit DuelSimulation(bool forgetsRandomState = false) : forgetsRandomState_(forgetsRandomState) {}

  std::string Save() const override {
    std::string bytes(sizeof state_, '\0');
    std::memcpy(bytes.data(), &state_, sizeof state_);
    return bytes;
  }
  void Load(const std::string& bytes) override {
    const std::uint64_t random = state_.random;
    std::memcpy(&state_, bytes.data(), sizeof state_);
    if (forgetsRandomState_) state_.random = random;
  }
  void Step(rollback::Input side0, rollback::Input side1) override {
    const rollback::Input inputs[2] = {side0, side1};
    for (int i = 0; i < 2; ++i) {
      Runner& r = state_.runners[i];
      const float push = (inputs[i] & 1 ? -1.0f : 0.0f) + (inputs[i] & 2 ? 1.0f : 0.0f);
      r.velocity = r.velocity * 0.9f + push * 0.4f;
      if (inputs[i] & 4 && r.height == 0) r.lift = 0.3f + 0.01f * static_cast<float>(NextRandom() % 16);
      r.height = std::max(0.0f, r.height + r.lift);
      r.lift -= 0.02f;
      r.position += r.velocity / 60;
    }
    Runner &a = state_.runners[0], &b = state_.runners[1];
    if (std::fabs(a.position - b.position) < 0.5f) std::swap(a.velocity, b.velocity);
    state_.spin += (a.velocity - b.velocity) * 0.1f;
    state_.ball += trig::Sin(state_.spin) * 0.01f + trig::Cos(state_.spin * 0.5f) * 0.003f;
    ++state_.tick;
  }
  std::uint64_t Fingerprint() const override {
    engine::Fingerprint f;
    f.AddBytes(&state_, sizeof state_);
    return f.Value();
  }

 private:
  struct Runner {
    float position = 0, velocity = 0, height = 0, lift = 0;
  };
  struct State {
    Runner runners[2] = {{-2, 0, 0, 0}, {2, 0, 0, 0}};
    float spin = 0, ball = 0;
    std::uint64_t random = 0x9e3779b97f4a7c15ULL;
    std::int64_t tick = 0;
  };
  std::uint64_t NextRandom() {
    state_.random ^= state_.random << 13;
    state_.random ^= state_.random >> 7;
    state_.random ^= state_.random << 17;
    return state_.random;
  }

  State state_;
  bool forgetsRandomState_;
};

using InputPairs = std::vector<std::pair<rollback::Input, rollback::Input>>;

// `ticks` random inputs for each side, each side changing its mind every `changeEvery` ticks (always to another
// input: with 1, a guess that repeats the last one is wrong at every tick).
inline InputPairs RandomInputs(int ticks, int changeEvery, std::uint32_t seed) {
  std::mt19937 random(seed);
  InputPairs inputs;
  rollback::Input a = 0, b = 0;
  for (int t = 0; t < ticks; ++t) {
    if (t % changeEvery == 0) a = (a + 1 + random() % 7) % 8, b = (b + 1 + random() % 7) % 8;
    inputs.emplace_back(a, b);
  }
  return inputs;
}

// The fingerprint after every tick of a run without rollback.
inline std::vector<std::uint64_t> StraightRun(const InputPairs& inputs) {
  DuelSimulation simulation;
  std::vector<std::uint64_t> fingerprints;
  for (const auto& [a, b] : inputs) {
    simulation.Step(a, b);
    fingerprints.push_back(simulation.Fingerprint());
  }
  return fingerprints;
}

}  // namespace engine::testing
