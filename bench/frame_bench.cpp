// How long one engine frame takes with many active components.
#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"

namespace {

// Gives both update passes a little work: the angle grows in the fixed one and is written to the
// transform in the other.
class Spinner : public engine::Component {
 public:
  void FixedUpdate() override { angle_ += 1; }
  void Update() override { transform().SetLocalRotation(angle_ * time().deltaTime); }

 private:
  float angle_ = 0;
};

void BM_FrameOfActiveComponents(benchmark::State& state) {
  engine::Scene scene;
  engine::Engine engine(scene);
  for (int i = 0; i < state.range(0); ++i) scene.CreateObject("spinner").AddComponent<Spinner>();
  for (auto _ : state) engine.Frame(0.02f);
  // Counts component-frames: ten iterations with 1000 spinners give 10,000 items, so the rate is
  // per component, not per frame.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfActiveComponents)->Arg(1000);

}  // namespace
