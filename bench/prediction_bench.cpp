// The ball's fall prediction on the real court (fifteen probes along a free flight), with the heap
// allocations it makes counted: the prediction runs every frame the ball is loose and should make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "actors/ball.hpp"
#include "app/game_host.hpp"
#include "engine/ads/scripted_advertising.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/render/null_renderer.hpp"
#include "match/match_controller.hpp"

// The replacement new and delete below pair malloc with free, which g++ cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_BallPredictionInFlight(benchmark::State& state) {
  engine::NullRenderer renderer;
  engine::NullAudioDevice audio;
  engine::ScriptedAdvertising ads;
  engine::MemoryStore store;
  hoopduel::app::GameHost host(HOOPDUEL_ASSET_DIR);
  host.Install({renderer, audio, ads, store});
  host.Build();
  host.Frame(1.0f / 60);
  hoopduel::Ball& ball = *host.scene().Service<hoopduel::MatchController>()->GetBall();
  ball.transform().SetPosition({-4, 1});
  ball.Body->SetVelocity({6, 4});
  host.Frame(1.0f / 60);
  ball.PredictionFall();  // warm up once

  const long before = g_allocations;
  for (auto _ : state) ball.PredictionFall();
  state.counters["allocations_per_call"] =
      static_cast<double>(g_allocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BallPredictionInFlight);

}  // namespace
