// The server's re-play of a finished online match, the part of a room's cost that is not relaying: a minute of
// match (3,000 ticks) from a room's log, both sides' fingerprints of every second checked, on one thread. The
// players run to the other hoop, jump, throw and come back, each at his own pace.
#include <benchmark/benchmark.h>

#include "app/game_host.hpp"
#include "app/online/match_referee.hpp"
#include "app/online/online_match.hpp"

namespace {

using engine::rollback::Tick;

constexpr Tick kMinute = 3000;
constexpr Tick kFingerprintEvery = 50;

engine::rollback::Input Running(Tick tick, int side) {
  const Tick phase = tick % (150 + 17 * side);
  hoopduel::SideButtons buttons;
  (side == 0 ? buttons.rightHeld : buttons.leftHeld) = phase < 60;
  (side == 0 ? buttons.leftHeld : buttons.rightHeld) = phase >= 90 && phase < 120;
  buttons.jumpDown = phase == 62;
  buttons.swingDown = phase == 75 || phase == 125;
  return hoopduel::app::PackButtons(buttons);
}

void BM_RefereeReplaysAMinuteOfMatch(benchmark::State& state) {
  const auto data = hoopduel::app::GameData::Read(HOOPDUEL_ASSET_DIR);
  engine::net::PlayedMatch played{"BENCH23456", "00000000000004d2", {}, {}, {}, {}};
  hoopduel::app::OnlineMatch match(data, 0x4d2, played.looks);
  for (Tick t = 0; t < kMinute; ++t) {
    for (int side = 0; side < 2; ++side) played.inputs[side].push_back(Running(t, side));
    match.Step(played.inputs[0].back(), played.inputs[1].back());
    if ((t + 1) % kFingerprintEvery == 0)
      for (auto& fingerprints : played.fingerprints) fingerprints[t] = match.Fingerprint();
  }
  const auto score = match.Result().value_or(hoopduel::app::OnlineScore{});
  for (auto& report : played.reports)
    report = engine::net::MatchReport{match.Ticks(), match.Fingerprint(), score.left, score.right};
  for (auto _ : state) benchmark::DoNotOptimize(hoopduel::app::JudgeMatch(data, played));
}
BENCHMARK(BM_RefereeReplaysAMinuteOfMatch)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
