/*
 * Plays one online match from the command line: checks the options, reads the data, connects to
 * the relay, opens a window unless headless, and then runs the session until it is done. RunClient
 * owns the loop, the client and the window, and OnlineClient drives a session that borrows them.
 * The room code and the closing JSON summary go to the output stream, while notices and failures
 * go to the error stream. The exit status is 2 for options or data that cannot be used, 1 for a
 * match that failed or was disputed, and 0 otherwise.
 */
#include <nlohmann/json.hpp>

#include "app/game_host.hpp"
#include "app/online/online_commands.hpp"
#include "app/online/online_session.hpp"
#include "app/replay/game_fingerprint.hpp"
#include "engine/core/fingerprint.hpp"
#include "progression/profile_data.hpp"
#include "engine/audio/null_audio_device.hpp"
#include "engine/sdl/sdl_audio_device.hpp"
#include "engine/sdl/sdl_font_rasterizer.hpp"
#include "engine/sdl/sdl_picture_loader.hpp"
#include "engine/sdl/sdl_window.hpp"
#include "engine/store/sqlite_store.hpp"

namespace hoopduel::app {
namespace {

// The window an online match is played in, with its sound, text and pictures.
struct ClientWindow {
  std::unique_ptr<engine::SdlWindow> window;
  std::unique_ptr<engine::AudioDevice> audio;
  engine::SdlFontRasterizer fonts;
  engine::SdlPictureLoader pictures;
  // Built from the four members above, so it must stay declared after them: members are
  // initialised in the order of their declaration, whatever the constructor's list says.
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
    // Without a sound device the match is played silently. The pointer is therefore set in either
    // case, which the constructor relies on when it dereferences it.
    if (!audio) audio = std::make_unique<engine::NullAudioDevice>();
    audio->SetMasterMute(mute);
    return std::make_unique<ClientWindow>(std::move(window), std::move(audio));
  }

  // Before the match: the window answers (its events are not kept) and shows an empty frame; a close ends the wait.
  bool StillOpen() {
    // Polling needs somewhere to put the events, and this list is dropped on return, so keys
    // pressed while waiting do not reach the match from here.
    std::vector<engine::InputEvent> events;
    window->Poll(events);
    window->renderer().BeginFrame();
    window->renderer().EndFrame();
    return !window->QuitSeen();
  }
};

// The command's player: the session polled on the network loop's waits, what it meets told on the error stream,
// and its summary at the end.
class OnlineClient {
 public:
  // A null window means a headless run: the session then gets null for both the input window and
  // the drawing one. The data, loop, client and window are the caller's.
  OnlineClient(const Options& options, const GameData& data, engine::net::NetworkLoop& loop,
               engine::net::RelayClient& client, std::optional<engine::InputScript> script, ClientWindow* window)
      : options_(options),
        client_(client),
        window_(window),
        session_(data, loop, client, std::move(script), window ? window->window.get() : nullptr, GameControls{},
                 window ? &window->shown : nullptr, options.trace, options.network.ticks) {}

  // Plays until the match ends, the tick cap, or the session fails; the process's exit status.
  int Play(engine::net::NetworkLoop& loop, std::ostream& out, std::ostream& err) {
    bool roomShown = false;
    // Each turn sleeps until the session's next due time, polls it, tells what changed and draws.
    // Only the Done stage ends the loop, so every way out, a closed window included, has to go
    // through the session.
    for (double next = SecondsNow(); session_.GetStage() != OnlineSession::Stage::Done;) {
      // The due time may already have passed: if it was 10.00 and the clock reads 10.02, the
      // difference is -0.02 and the wait becomes 0.
      loop.Wait(std::max(0.0, next - SecondsNow()));
      next = session_.Poll();
      TellWaits(err);
      // The code is printed once, as soon as it is known, and only when the player named no room
      // himself. The line is flushed at once, so it can be read and passed on while the match
      // still waits.
      if (!roomShown && !client_.RoomCode().empty() && options_.network.room.empty()) {
        out << "room " << client_.RoomCode() << std::endl;
        roomShown = true;
      }
      // Only the lobby is watched here. A close asks the session to leave, and the loop goes on
      // until the session reports Done.
      if (window_ && session_.GetStage() == OnlineSession::Stage::Lobby && !window_->StillOpen()) session_.Leave();
      session_.Draw();
    }
    const OnlineMatch* match = session_.Match();
    // A session can be done without a match ever having begun, for instance when the window is
    // closed in the lobby. The code below needs a match, so this has to return first.
    if (!match) {
      err << "hoopduel: " << (client_.Problem().empty() ? "the match did not start" : client_.Problem()) << "\n";
      return 1;
    }
    if (!session_.Match()->FinishTrace()) {
      err << "hoopduel: could not write the trace to " << options_.trace << "\n";
      return 1;
    }
    out << Summary().dump() << std::endl;
    const auto& verdict = client_.Verdict();
    if (verdict && !verdict->agreed)
      err << "hoopduel: the server's re-play of the match differs from this side's: this side desynced\n";
    // A match that ended, or a session that failed, without the server's word on it.
    const bool undecided = !verdict && (match->Result() || !client_.Problem().empty());
    if (undecided)
      err << "hoopduel: " << (client_.Problem().empty() ? "the server did not tell the result" : client_.Problem())
          << "\n";
    // Status 0 needs three things: no fingerprint mismatch during play, nothing left undecided,
    // and no verdict against this side. A run stopped by the tick cap with no result, no problem
    // and no verdict still gives 0, since it is not undecided.
    return session_.Lockstep()->Counters().mismatches == 0 && !undecided && (!verdict || verdict->agreed) ? 0 : 1;
  }

 private:
  // Says once each time that the match waits for a connection.
  void TellWaits(std::ostream& err) {
    // The flags remember the last state, not whether the notice was ever given. A connection that
    // drops, returns and drops again is therefore told twice, while a long absence is told once.
    const bool away = client_.OtherAway(), rejoining = client_.Rejoining();
    if (away && !toldAway_) err << "hoopduel: the other player's connection dropped; the match waits for him\n";
    if (rejoining && !toldRejoining_) err << "hoopduel: the connection to the server dropped; rejoining\n";
    toldAway_ = away;
    toldRejoining_ = rejoining;
  }

  // Call it only once a match exists, as both the match and the lockstep are dereferenced. The
  // round trip is held in seconds, so 0.045 is written as 45 ms, and 6 stalls in 120 seconds give
  // 0.05 per second. The score is left out when the match has no result, and the server's part
  // when no verdict came.
  nlohmann::ordered_json Summary() const {
    const auto& counters = session_.Lockstep()->Counters();
    const OnlineMatch& match = *session_.Match();
    const double seconds = SecondsNow() - session_.MatchStartedAt();
    nlohmann::ordered_json summary = {{"room", client_.RoomCode()},
                                      {"side", client_.Side()},
                                      {"ticks", match.Ticks()},
                                      {"pingMs", client_.RoundTrip() * 1000},
                                      {"inputDelay", session_.InputDelay()},
                                      {"stalls", counters.stalls},
                                      {"stallsPerSecond", seconds > 0 ? counters.stalls / seconds : 0.0},
                                      {"mismatches", counters.mismatches},
                                      {"otherLeft", client_.OtherLeft()},
                                      {"fingerprint", engine::HexWord(match.Fingerprint())}};
    if (const auto result = match.Result()) summary["score"] = {result->left, result->right};
    if (const auto& verdict = client_.Verdict())
      summary["server"] = {
          {"score", {verdict->left, verdict->right}}, {"winner", verdict->winner}, {"agreed", verdict->agreed}};
    return summary;
  }

  const Options& options_;
  engine::net::RelayClient& client_;
  ClientWindow* window_;
  OnlineSession session_;
  bool toldAway_ = false, toldRejoining_ = false;
};

// The look of the profile `--profile` names, read from a copy of it (nothing beside it is touched); else, or when it
// cannot be read, a fresh profile's.
engine::net::PlayerLook PlayersLook(const Options& options, const GameData& data, std::ostream& err) {
  const ItemCatalogue catalogue = data.config.catalogue.ToCatalogue();
  const auto path = engine::ProfileDirectory(options.profileDir) / "profile.db";
  std::optional<engine::KeyValueStore::Entries> entries;
  std::string error;
  // The order of the test matters: with no profile named nothing is read and nothing is said, and
  // the message appears only when a named profile fails to read. Either way the entries stay
  // unset, and the empty store below gives the fresh look.
  if (!options.profileDir.empty() && !(entries = engine::ReadProfileCopy(path, error)))
    err << "hoopduel: cannot read the profile " << path.string() << " (" << error
        << "); this side wears a fresh look\n";
  return StoredLook(engine::MemoryStore(entries.value_or(engine::KeyValueStore::Entries{})), catalogue);
}

}  // namespace

int RunClient(const Options& options, const std::filesystem::path& assets, std::ostream& out, std::ostream& err) {
  std::optional<engine::net::LinkConditions> conditions;
  const NetworkOptions& network = options.network;
  // The conditions are parsed inside the test, so an empty option leaves them unset without an
  // error, while text that does not parse ends the command.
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
  // The options are checked before this, so a mistyped one is reported without reading the data or
  // connecting. ReadFor has already told the error when nothing comes back.
  const std::optional<GameData> data = GameData::ReadFor("hoopduel", assets, err);
  if (!data) return 2;
  const auto loop = engine::net::CreateNetworkLoop();
  const auto client =
      ConnectToRelay(network, conditions, *loop, FingerprintData(assets), PlayersLook(options, *data, err));
  // Declared before the player so that it is destroyed after it: the session inside the player
  // holds pointers into this window. The same holds for the loop and the client above.
  std::unique_ptr<ClientWindow> window;
  if (!options.headless && !(window = ClientWindow::Open(options.mute, err))) return 1;
  OnlineClient player(options, *data, *loop, *client, std::move(script), window.get());
  return player.Play(*loop, out, err);
}

}  // namespace hoopduel::app
