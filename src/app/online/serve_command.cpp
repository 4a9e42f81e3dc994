#include <signal.h>

#include <mutex>
#include <sstream>

#include "app/game_host.hpp"
#include "app/online/match_referee.hpp"
#include "app/online/online_commands.hpp"
#include "app/online/online_session.hpp"
#include "app/replay/game_fingerprint.hpp"
#include "engine/net/relay_server.hpp"
#include "engine/net/web_socket_server.hpp"

namespace hoopduel::app {
namespace {

constexpr double kWaitSeconds = 0.002;  // between two rounds of relaying when nothing comes
constexpr double kLastWordsSeconds = 0.5;

// SIGTERM and SIGINT are held back and asked for between rounds, so that no handler and no global flag is needed.
class StopSignals {
 public:
  StopSignals() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGTERM);
    sigaddset(&set_, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set_, nullptr);
  }
  ~StopSignals() { pthread_sigmask(SIG_UNBLOCK, &set_, nullptr); }
  bool Arrived() const {
    const timespec now{0, 0};
    return sigtimedwait(&set_, nullptr, &now) > 0;
  }

 private:
  sigset_t set_;
};

// The server's lines, from the loop and from the referee's thread, each written whole.
class ServerLog {
 public:
  explicit ServerLog(std::ostream& out) : out_(out) {}
  void Line(const std::string& text) {
    const std::scoped_lock lock(mutex_);
    out_ << text << std::endl;
  }

 private:
  std::ostream& out_;
  std::mutex mutex_;
};

}  // namespace

int RunServer(const NetworkOptions& options, const std::filesystem::path& assets, std::ostream& out,
              std::ostream& err) {
  const auto address = engine::net::ParseHostPort(options.listen, 0);
  if (!address) {
    err << "hoopduel serve: --listen wants HOST:PORT, such as 0.0.0.0:7480, not '" << options.listen << "'\n";
    return 2;
  }
  const DataFingerprints data = FingerprintData(assets);
  const std::optional<GameData> game = GameData::ReadFor("hoopduel serve", assets, err);
  if (!game) return 2;
  ServerLog log(out);
  // Held back before the referee's thread starts, which takes the signal mask it is started with: a signal is the
  // loop's to ask for, never a thread's to die of.
  const StopSignals signals;
  // The server re-plays every match before it tells the result; a disputed one is kept for --verify-replay. This
  // runs on the referee's thread: it reads the game's data, which nothing else touches, and writes through `log`.
  const auto referee = [&](const engine::net::PlayedMatch& match) {
    const Judgement judgement = JudgeMatch(*game, match);
    if (judgement.verdicts[0].agreed && judgement.verdicts[1].agreed) return judgement.verdicts;
    std::ostringstream line;
    line << "hoopduel serve: room " << match.room << " desynced (side 0 after tick " << judgement.firstDiffering[0]
         << ", side 1 after tick " << judgement.firstDiffering[1] << ")";
    std::string error;
    if (!options.replays.empty()) {
      const auto saved = SaveDisputedMatch(options.replays, match, data, error);
      line << (saved.empty() ? "; " + error : "; kept as " + saved.string());
    }
    log.Line(line.str());
    return judgement.verdicts;
  };
  engine::net::RelaySettings settings;
  settings.expected.version = HOOPDUEL_VERSION;
  settings.expected.config = data.config;
  settings.expected.scripts = data.scripts;
  settings.knownLook = [catalogue = game->config.catalogue.ToCatalogue()](const engine::net::PlayerLook& look) {
    return catalogue.HoldsLook(look);
  };
  engine::net::RelayServer relay(
      std::move(settings), SecondsNow, [&log](const std::string& line, const auto&) { log.Line(line); }, referee);
  const auto loop = engine::net::CreateNetworkLoop();
  std::string error;
  // Health: the process answers. Readiness: it takes new rooms (not while draining).
  const auto server = engine::net::WebSocketServer::Listen(
      *loop, address->host, address->port,
      [&relay](std::string_view path) {
        if (path == "/healthz") return engine::net::HttpAnswer{200, "ok\n"};
        if (path == "/readyz")
          return relay.Draining() ? engine::net::HttpAnswer{503, "draining\n"}
                                  : engine::net::HttpAnswer{200, "ready\n"};
        return engine::net::HttpAnswer{};
      },
      error);
  if (!server) {
    err << "hoopduel serve: " << error << "\n";
    return 2;
  }
  log.Line("hoopduel serve: listening on " + address->host + ":" + std::to_string(server->Port()));
  while (!(relay.Draining() && relay.Idle())) {
    loop->Wait(kWaitSeconds);
    for (auto& client : server->TakeNewClients()) relay.Add(std::move(client));
    relay.Update();
    if (!signals.Arrived()) continue;
    if (relay.Draining()) break;  // a second signal: stop now
    relay.Drain();
    log.Line("hoopduel serve: draining, " + std::to_string(relay.RoomCount()) + " rooms running, " +
             std::to_string(relay.Judging()) + " of them being re-played");
  }
  loop->Wait(kLastWordsSeconds);  // the refusals and closes of the last round go out
  log.Line("hoopduel serve: stopped");
  return 0;
}

}  // namespace hoopduel::app
