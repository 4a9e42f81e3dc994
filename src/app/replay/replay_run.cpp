/*
 * Turns a recording into the starting conditions and per-frame input of a new run, or gathers the
 * same things from a live run to write them down. Prepare comes first because it loads the replay
 * and adjusts the options that Begin later reads; BeforeFrame and AfterFrame then bracket each
 * frame. A loaded replay takes precedence: Begin returns before creating a writer, so one run
 * never plays back and records together. With neither option set, the frame calls pass the time
 * through and write nothing.
 */
#include "app/replay/replay_run.hpp"

#include <charconv>

#include "app/replay/game_fingerprint.hpp"
#include "engine/core/log.hpp"

namespace hoopduel::app {
namespace {

// The whole text must be one unsigned 64-bit number: "12x" stops before the end, "-1" does not
// parse and a value above 64 bits gives a range error, so each of them throws.
std::uint64_t SeedOf(const ReplayStart& start) {
  std::uint64_t seed = 0;
  const char* end = start.seed.data() + start.seed.size();
  const auto [stop, ec] = std::from_chars(start.seed.data(), end, seed);
  if (ec != std::errc() || stop != end || start.seed.empty())
    throw ReplayError("the replay's seed '" + start.seed + "' is not a whole number");
  return seed;
}

}  // namespace

std::string ReplayMismatch(const ReplayStart& recorded, const std::filesystem::path& assets) {
  if (recorded.version != HOOPDUEL_VERSION)
    return "it was recorded by hoopduel " + recorded.version + " and this is hoopduel " + HOOPDUEL_VERSION;
  const DataFingerprints data = FingerprintData(assets);
  if (recorded.configHash != data.config)
    return "it was recorded with another configuration (fingerprint " + recorded.configHash + ", the data in " +
           assets.string() + " give " + data.config + ")";
  if (recorded.scriptsHash != data.scripts)
    return "it was recorded with other CPU scripts (fingerprint " + recorded.scriptsHash + ", the scripts in " +
           (assets / "cpu").string() + " give " + data.scripts + ")";
  return "";
}

Replay LoadMatchingReplay(const std::string& path, const std::filesystem::path& assets) {
  std::string error;
  std::optional<Replay> replay = ReadReplay(path, error);
  if (!replay) throw ReplayError("cannot read the replay " + error);
  if (const std::string why = ReplayMismatch(replay->start, assets); !why.empty())
    throw ReplayError("cannot play the replay " + path + ": " + why);
  // Called only for its exception, so a malformed seed is reported while loading instead of later,
  // when the host is being set up.
  SeedOf(replay->start);
  return std::move(*replay);
}

std::unique_ptr<engine::KeyValueStore> ProfileOf(const Replay& replay) {
  auto store = std::make_unique<engine::MemoryStore>();
  for (const auto& [key, value] : replay.profile) {
    // The stored type decides the setter, so an int entry goes back as an int and not as a float
    // or text.
    if (const int* i = std::get_if<int>(&value)) store->SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
    else store->SetString(key, std::get<std::string>(value));
  }
  return store;
}

void StartAsRecorded(GameHost& host, const ReplayStart& start) {
  host.scene().random().Seed(SeedOf(start));
  host.scene().clock().Pin({start.day, start.month, start.year});
  host.input().SetDevShortcuts(start.dev);
}

void InjectStep(engine::Input& input, const ReplayStep& step) {
  for (const engine::InputEvent& event : step.events) input.Inject(event);
}

void ReplayRun::Prepare(Options& options, const std::filesystem::path& assets) {
  if (options.replay.empty()) return;
  replay_ = LoadMatchingReplay(options.replay, assets);
  options.ads = replay_->start.ads;
  // The step count is capped at INT_MAX before the cast because frames is an int. With 500 steps,
  // a negative frames becomes 500, 900 becomes 500 and 200 stays 200.
  const int steps = static_cast<int>(std::min<std::size_t>(replay_->steps.size(), INT_MAX));
  if (options.frames < 0 || options.frames > steps) options.frames = steps;
}

void ReplayRun::Begin(GameHost& host, const Options& options, const engine::KeyValueStore& profile) {
  if (replay_) {
    StartAsRecorded(host, replay_->start);
    return;
  }
  if (options.record.empty()) return;
  ReplayStart start;
  start.version = HOOPDUEL_VERSION;
  start.seed = std::to_string(options.seed);
  const DataFingerprints data = FingerprintData(host.assets());
  start.configHash = data.config;
  start.scriptsHash = data.scripts;
  // The whole run keeps the date it started on, as its replay will.
  const engine::CalendarDate today = host.scene().clock().Today();
  start.day = today.day;
  start.month = today.month;
  start.year = today.year;
  start.ads = options.ads;
  start.dev = options.dev;
  std::string error;
  writer_ = ReplayWriter::Create(options.record, start, profile.ReadAllEntries(), error);
  if (!writer_) throw ReplayError(error);
  // The recording run goes through the same seeding and date pinning as its playback, so both
  // begin from identical values.
  StartAsRecorded(host, start);
}

engine::InputEventSource& ReplayRun::WindowInput(engine::InputEventSource& window) {
  if (!replay_) return window;
  closeOnly_ = std::make_unique<CloseOnly>(window);
  return *closeOnly_;
}

void ReplayRun::CloseOnly::Poll(std::vector<engine::InputEvent>& out) {
  seen_.clear();
  // The window is still polled during playback, since a close request can only be found among its
  // events.
  window_.Poll(seen_);
  for (const engine::InputEvent& event : seen_)
    if (event.type == engine::InputEvent::Type::Quit) out.push_back(event);
}

float ReplayRun::BeforeFrame(engine::Input& input, float delta) {
  if (!replay_ || Over()) return delta;
  // Advancing here makes Over() true as soon as the last step is handed out, before its frame has
  // been played. Later calls return the caller's delta and inject nothing.
  const ReplayStep& step = replay_->steps[next_++];
  InjectStep(input, step);
  return step.delta;
}

void ReplayRun::AfterFrame(GameHost& host, float delta) {
  if (!writer_) return;
  const bool wasGood = writer_->Good();
  writer_->Write({delta, host.input().FrameEvents(), GameStateFingerprint(host.scene())});
  // Comparing the stream before and after the write logs the failure on the frame where it
  // happens, not on every later one.
  if (wasGood && !writer_->Good()) engine::log::Error("the replay could not be written on; the game goes on");
}

}  // namespace hoopduel::app
