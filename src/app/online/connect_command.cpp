#include <chrono>
#include <nlohmann/json.hpp>

#include "app/game_host.hpp"
#include "app/online/online_commands.hpp"
#include "app/online/online_match.hpp"
#include "app/replay/game_fingerprint.hpp"
#include "engine/core/fingerprint.hpp"
#include "engine/core/log.hpp"
#include "engine/net/conditioned_connection.hpp"
#include "engine/net/relay_client.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/sdl/sdl_audio_device.hpp"
#include "engine/sdl/sdl_font_rasterizer.hpp"
#include "engine/sdl/sdl_picture_loader.hpp"
#include "engine/sdl/sdl_window.hpp"

namespace hoopduel::app {
namespace {

using engine::rollback::Input;

constexpr int kPongsBeforePlay = 3;  // round trips measured before the input delay is chosen
// Lockstep hides nothing of the trip to the other player: the delay covers all of it, with two ticks for jitter
// and a lost message, up to half a second.
constexpr int kJitterTicks = 2;
constexpr int kMaxInputDelay = 25;
// After the match: how long the server's re-play and verdict may take to come.
constexpr double kVerdictSeconds = 10;

double SecondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The lockstep input delay for the round trip to the server (the other player is a leg to the server and a leg
// from it away: about one of our round trips).
int LockstepDelay(double roundTrip, double tickSeconds) {
  return std::min(engine::rollback::InputDelayFor(2 * roundTrip, tickSeconds, 0, kMaxInputDelay) + kJitterTicks,
                  kMaxInputDelay);
}

std::unique_ptr<engine::net::RelayClient> Connect(const NetworkOptions& options,
                                                  std::optional<engine::net::LinkConditions> conditions,
                                                  engine::net::NetworkLoop& loop, const DataFingerprints& data) {
  // The same way to the server again when the connection drops mid-match.
  auto connect = [&options, conditions, &loop]() -> std::unique_ptr<engine::net::Connection> {
    auto connection = engine::net::ConnectWebSocket(loop, options.connect);
    if (!conditions) return connection;
    return std::make_unique<engine::net::ConditionedConnection>(std::move(connection), *conditions,
                                                                static_cast<std::uint64_t>(SecondsNow() * 1e6),
                                                                SecondsNow, engine::net::MayBeLost);
  };
  return std::make_unique<engine::net::RelayClient>(
      connect(),
      engine::net::Hello{engine::net::kRelayProtocol, HOOPDUEL_VERSION, data.config, data.scripts, options.room, ""},
      SecondsNow, connect);
}

// The window an online match is played in, with its sound, text and pictures.
struct ClientWindow {
  std::unique_ptr<engine::SdlWindow> window;
  std::unique_ptr<engine::AudioDevice> audio;
  engine::SdlFontRasterizer fonts;
  engine::SdlPictureLoader pictures;
  MatchWindow shown;

  ClientWindow(std::unique_ptr<engine::SdlWindow> opened, std::unique_ptr<engine::AudioDevice> sound)
      : window(std::move(opened)), audio(std::move(sound)), shown{window->renderer(), *audio, fonts, pictures} {}

  // Nothing when there is no display; says so on `err`.
  static std::unique_ptr<ClientWindow> Open(bool mute, std::ostream& err) {
    engine::WindowFailure failure = engine::WindowFailure::None;
    auto window = engine::SdlWindow::Open("Hoop Duel online", {}, &failure);
    if (!window) {
      err << "hoopduel: there is no display to open the game's window on; run it with --headless\n";
      return nullptr;
    }
    std::unique_ptr<engine::AudioDevice> audio = engine::SdlAudioDevice::Open();
    if (!audio) audio = std::make_unique<engine::NullAudioDevice>();
    audio->SetMasterMute(mute);
    return std::make_unique<ClientWindow>(std::move(window), std::move(audio));
  }

  // Before the match: the window answers (its events are not kept) and shows an empty frame; a close ends the wait.
  bool StillOpen() {
    std::vector<engine::InputEvent> events;
    window->Poll(events);
    window->renderer().BeginFrame();
    window->renderer().EndFrame();
    return !window->QuitSeen();
  }
};

// One player's side of an online match: the game, the session between the two sides, and the local keys.
class OnlineClient {
 public:
  OnlineClient(const Options& options, const GameData& data, engine::net::RelayClient& client,
               std::optional<engine::InputScript> script, ClientWindow* window)
      : options_(options),
        data_(data),
        client_(client),
        keys_(std::move(script), window ? window->window.get() : nullptr),
        window_(window) {}

  // Plays until the match ends, the tick cap, or the session fails; the process's exit status.
  int Play(engine::net::NetworkLoop& loop, std::ostream& out, std::ostream& err) {
    const double tickSeconds = data_.config.match.fixedDeltaTime;
    bool roomShown = false;
    for (double next = SecondsNow(); !Finished();) {
      loop.Wait(std::max(0.0, next - SecondsNow()));
      if (SecondsNow() < next) continue;
      next += tickSeconds;
      client_.Update();
      TellWaits(err);
      if (!roomShown && !client_.RoomCode().empty() && options_.network.room.empty()) {
        out << "room " << client_.RoomCode() << std::endl;
        roomShown = true;
      }
      if (window_ && !session_ && !window_->StillOpen()) break;
      if (client_.GetPhase() != engine::net::RelayClient::Phase::Playing) continue;
      if (!session_ && client_.Pongs() >= kPongsBeforePlay) {
        Begin(tickSeconds);
        next = SecondsNow();  // building the game took a while: the ticks start from now
      }
      if (session_) Tick();
    }
    if (session_) AwaitVerdict(loop, tickSeconds);
    client_.SayBye();
    for (int i = 0; i < 10; ++i) loop.Wait(0.01), client_.Update();
    if (!session_) {
      err << "hoopduel: " << (client_.Problem().empty() ? "the match did not start" : client_.Problem()) << "\n";
      return 1;
    }
    if (!match_->FinishTrace()) {
      err << "hoopduel: could not write the trace to " << options_.trace << "\n";
      return 1;
    }
    out << Summary().dump() << std::endl;
    const auto& verdict = client_.Verdict();
    if (verdict && !verdict->agreed)
      err << "hoopduel: the server's re-play of the match differs from this side's: this side desynced\n";
    // A match that ended, or a session that failed, without the server's word on it.
    const bool undecided = !verdict && (match_->Result() || !client_.Problem().empty());
    if (undecided)
      err << "hoopduel: " << (client_.Problem().empty() ? "the server did not tell the result" : client_.Problem())
          << "\n";
    return session_->Counters().mismatches == 0 && !undecided && (!verdict || verdict->agreed) ? 0 : 1;
  }

 private:
  // Over, or decided: the other player quit or stayed away too long, and the server gave this one the match.
  bool Finished() const {
    if (client_.GetPhase() == engine::net::RelayClient::Phase::Over || client_.Verdict() || keys_.QuitRequested())
      return true;
    return match_ && (match_->Result() || (options_.network.ticks > 0 && match_->Ticks() >= options_.network.ticks));
  }

  // Says once each time that the match waits for a connection.
  void TellWaits(std::ostream& err) {
    const bool away = client_.OtherAway(), rejoining = client_.Rejoining();
    if (away && !toldAway_) err << "hoopduel: the other player's connection dropped; the match waits for him\n";
    if (rejoining && !toldRejoining_) err << "hoopduel: the connection to the server dropped; rejoining\n";
    toldAway_ = away;
    toldRejoining_ = rejoining;
  }

  void Begin(double tickSeconds) {
    delay_ = LockstepDelay(client_.RoundTrip(), tickSeconds);
    sessionStart_ = SecondsNow();
    match_ = std::make_unique<OnlineMatch>(data_, std::stoull(client_.Seed(), nullptr, 16), options_.trace,
                                           window_ ? &window_->shown : nullptr);
    const int second = static_cast<int>(std::lround(1 / tickSeconds));
    // Lockstep (no rollback): the game cannot save and restore its whole state yet.
    session_ = std::make_unique<engine::rollback::RollbackSession>(
        *match_, engine::rollback::SessionSettings{client_.Side(), delay_, 0, second});
    session_->OnMismatch([this](engine::rollback::Tick tick, std::uint64_t ours, std::uint64_t theirs) {
      engine::log::Error("the two sides of the match differ after tick {}: ours {}, theirs {}", tick,
                         engine::HexWord(ours), engine::HexWord(theirs));
      match_->TraceDesync(tick, ours, theirs);
    });
  }

  // A tick of the match, or a stall while the other side's input of it has not come: the match stands still.
  void Tick() {
    for (const auto& message : client_.TakeInputs()) session_->Receive(message);
    if (!local_) local_ = keys_.ReadNextTick();
    if (session_->Advance(*local_)) local_.reset();
    match_->Draw();
    client_.Send(session_->Outgoing());
  }

  // The match is over: the server hears how it ended, and this side's inputs keep going out until the server
  // has them all and has told its verdict.
  void AwaitVerdict(engine::net::NetworkLoop& loop, double tickSeconds) {
    if (client_.Verdict()) return;
    if (const auto result = match_->Result())
      client_.SendOver({match_->Ticks(), match_->Fingerprint(), result->left, result->right});
    for (const double end = SecondsNow() + kVerdictSeconds;
         match_->Result() && !client_.Verdict() && SecondsNow() < end &&
         client_.GetPhase() != engine::net::RelayClient::Phase::Over;) {
      loop.Wait(tickSeconds);
      Exchange();
    }
  }

  void Exchange() {
    client_.Update();
    for (const auto& message : client_.TakeInputs()) session_->Receive(message);
    client_.Send(session_->Outgoing());
  }

  nlohmann::ordered_json Summary() const {
    const auto& counters = session_->Counters();
    const double seconds = SecondsNow() - sessionStart_;
    nlohmann::ordered_json summary = {{"room", client_.RoomCode()},
                                      {"side", client_.Side()},
                                      {"ticks", match_->Ticks()},
                                      {"pingMs", client_.RoundTrip() * 1000},
                                      {"inputDelay", delay_},
                                      {"stalls", counters.stalls},
                                      {"stallsPerSecond", seconds > 0 ? counters.stalls / seconds : 0.0},
                                      {"mismatches", counters.mismatches},
                                      {"otherLeft", client_.OtherLeft()},
                                      {"fingerprint", engine::HexWord(match_->Fingerprint())}};
    if (const auto result = match_->Result()) summary["score"] = {result->left, result->right};
    if (const auto& verdict = client_.Verdict())
      summary["server"] = {
          {"score", {verdict->left, verdict->right}}, {"winner", verdict->winner}, {"agreed", verdict->agreed}};
    return summary;
  }

  const Options& options_;
  const GameData& data_;
  engine::net::RelayClient& client_;
  LocalKeys keys_;
  ClientWindow* window_;
  std::unique_ptr<OnlineMatch> match_;
  std::unique_ptr<engine::rollback::RollbackSession> session_;
  std::optional<Input> local_;  // this tick's keys, read once however long the tick waits
  int delay_ = 0;
  double sessionStart_ = 0;
  bool toldAway_ = false, toldRejoining_ = false;
};

}  // namespace

int RunClient(const Options& options, const std::filesystem::path& assets, std::ostream& out, std::ostream& err) {
  std::optional<engine::net::LinkConditions> conditions;
  const NetworkOptions& network = options.network;
  if (!network.conditions.empty() && !(conditions = engine::net::ParseLinkConditions(network.conditions))) {
    err << "hoopduel: --conditions wants LATENCY_MS:JITTER_MS:LOSS_PERCENT, such as 80:20:2, not '"
        << network.conditions << "'\n";
    return 2;
  }
  if (!engine::net::ParseWebSocketUrl(network.connect)) {
    err << "hoopduel: --connect wants ws://HOST:PORT, not '" << network.connect << "'\n";
    return 2;
  }
  std::optional<engine::InputScript> script;
  if (!options.inputScript.empty() && !(script = engine::InputScript::Load(options.inputScript))) {
    err << "hoopduel: cannot read the input script " << options.inputScript << "\n";
    return 2;
  }
  std::optional<GameData> data;
  try {
    data = GameData::Read(assets);
  } catch (const ConfigError& e) {
    err << "hoopduel: " << e.what() << "\n";
    return 2;
  }
  const auto loop = engine::net::CreateNetworkLoop();
  const auto client = Connect(network, conditions, *loop, FingerprintData(assets));
  std::unique_ptr<ClientWindow> window;
  if (!options.headless && !(window = ClientWindow::Open(options.mute, err))) return 1;
  OnlineClient player(options, *data, *client, std::move(script), window.get());
  return player.Play(*loop, out, err);
}

}  // namespace hoopduel::app
