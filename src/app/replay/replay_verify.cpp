/*
 * Replays a recording against null rendering and audio, as fast as the frames compute, and turns
 * the outcome into an exit code. Loading rejects mismatched data before any host exists, so a
 * difference found afterwards comes from how the game plays. The loop stops at the first
 * difference, because later states build on it.
 */
#include "app/replay/replay_verify.hpp"

#include "app/game_host.hpp"
#include "app/replay/game_fingerprint.hpp"
#include "app/replay/replay_run.hpp"
#include "engine/ads/simulated_advertising.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/core/fingerprint.hpp"
#include "engine/render/null_renderer.hpp"

namespace hoopduel::app {
namespace {

// The number of the first step whose state differs from the recording's, or 0 when none does.
std::size_t FirstDifferingStep(const Replay& replay, const std::filesystem::path& assets, std::uint64_t& replayed) {
  // The backends outlive the host, whose end clears the scene.
  engine::NullRenderer renderer;
  engine::NullAudioDevice audio;
  const std::unique_ptr<engine::KeyValueStore> profile = ProfileOf(replay);
  // Declared before the host so that it is destroyed after it, but filled in afterwards because
  // the simulated adverts need the host's scene.
  std::unique_ptr<engine::Advertising> ads;
  GameHost host(assets);
  if (replay.start.ads) ads = std::make_unique<engine::SimulatedAdvertising>(host.scene());
  else ads = std::make_unique<engine::AdvertsOff>();
  // In the program's order: the game is seeded before anything is installed.
  StartAsRecorded(host, replay.start);
  host.Install({renderer, audio, *ads, *profile});
  host.scene().BuildDeferredAtOnce();
  host.Build();
  host.ShowFrames(false);
  for (std::size_t i = 0; i < replay.steps.size(); ++i) {
    const ReplayStep& step = replay.steps[i];
    InjectStep(host.input(), step);
    host.Frame(step.delta);
    // The recording's era selects which objects are fingerprinted, so a format 1 file is compared
    // on the objects it knew. The value stays in the caller's variable for the error message.
    replayed = GameStateFingerprint(host.scene(), replay.start.Era());
    // Counting from one keeps zero free for "no difference": a mismatch at index 0 returns 1, and
    // the caller subtracts one to find the step again.
    if (replayed != step.state) return i + 1;
  }
  return 0;
}

}  // namespace

int VerifyReplay(const std::string& path, const std::filesystem::path& assets, std::ostream& out, std::ostream& err) {
  try {
    const Replay replay = LoadMatchingReplay(path, assets);
    std::uint64_t replayed = 0;
    const std::size_t differs = FirstDifferingStep(replay, assets, replayed);
    if (differs == 0) {
      out << path << ": all " << replay.steps.size() << " steps play as recorded\n";
      return 0;
    }
    err << path << ": step " << differs << " of " << replay.steps.size() << " plays differently: recorded state "
        << engine::HexWord(replay.steps[differs - 1].state) << ", replayed state " << engine::HexWord(replayed)
        << "\n";
    return 1;
  } catch (const ReplayError& e) {
    err << "hoopduel: " << e.what() << "\n";
  } catch (const ConfigError& e) {
    err << "hoopduel: " << e.what() << "\n";
  }
  // Reached only from the two handlers above; an exception of another type passes on to the
  // caller.
  return 2;
}

}  // namespace hoopduel::app
