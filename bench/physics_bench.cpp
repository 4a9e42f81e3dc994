// How long a physics step takes with a court's worth of bodies and zones, and what the ball's fall prediction
// (fifteen circle probes a frame) costs.
#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"
#include "engine/physics/physics_world.hpp"

namespace {

using engine::Vector2;

// A ground, `zones` thin trigger zones across the court and `balls` bouncing balls.
struct Court {
  engine::Scene scene;
  engine::PhysicsWorld world{scene};

  Court(int balls, int zones) {
    engine::GameObject& ground = scene.CreateObject("Ground");
    ground.AddComponent<engine::BoxCollider2D>().SetSize({40, 1});
    for (int i = 0; i < zones; ++i) {
      engine::GameObject& zone = scene.CreateObject("Zone");
      zone.transform().SetPosition({-18.0f + 36.0f * i / zones, 3});
      auto& box = zone.AddComponent<engine::BoxCollider2D>();
      box.SetSize({0.5f, 4});
      box.SetTrigger(true);
    }
    for (int i = 0; i < balls; ++i) {
      engine::GameObject& ball = scene.CreateObject("Ball");
      ball.transform().SetPosition({-15.0f + 30.0f * i / balls, 4.0f + i % 3});
      auto& body = ball.AddComponent<engine::Rigidbody2D>();
      auto& circle = ball.AddComponent<engine::CircleCollider2D>();
      circle.SetRadius(0.3f);
      circle.SetBounciness(0.8f);
      body.SetVelocity({6.0f * ((i % 2) ? 1 : -1), 2});
    }
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Court court(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) court.world.Step(court.scene, 0.02f);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Args({3, 40})->Args({30, 100});

void BM_FallPredictionProbes(benchmark::State& state) {
  Court court(3, 40);
  court.world.Step(court.scene, 0.02f);
  for (auto _ : state) {
    for (int k = 0; k < 15; ++k) {
      const float t = k * 1.2f * 0.02f;
      benchmark::DoNotOptimize(court.world.OverlapCircle({-5 + 8 * t, 6 + 4 * t - 4.9f * t * t}, 0.3f));
    }
  }
  state.SetItemsProcessed(state.iterations() * 15);
}
BENCHMARK(BM_FallPredictionProbes);

}  // namespace
