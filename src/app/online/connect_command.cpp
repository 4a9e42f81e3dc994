#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/online/online_commands.hpp"
#include "app/replay/game_fingerprint.hpp"
#include "engine/core/fingerprint.hpp"
#include "engine/net/conditioned_connection.hpp"
#include "engine/net/relay_client.hpp"

namespace hoopduel::app {
namespace {

using engine::rollback::Input;
using engine::rollback::Tick;

constexpr double kTickSeconds = 1.0 / 60;
constexpr int kPongsBeforePlay = 3;  // round trips measured before the input delay is chosen

double SecondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What the two sides play until the match itself can be saved and restored: the fingerprint of every tick's pair
// of inputs, so that two sides agree exactly when they played the same inputs at the same ticks.
class InputChain final : public engine::rollback::Simulation {
 public:
  std::string Save() const override {
    std::string bytes(sizeof state_, '\0');
    std::memcpy(bytes.data(), &state_, sizeof state_);
    return bytes;
  }
  void Load(const std::string& bytes) override { std::memcpy(&state_, bytes.data(), sizeof state_); }
  void Step(Input side0, Input side1) override {
    engine::Fingerprint print;
    print.Add(state_.chain);
    print.Add(state_.tick++);
    print.Add(side0);
    print.Add(side1);
    state_.chain = print.Value();
  }
  std::uint64_t Fingerprint() const override { return state_.chain; }

 private:
  struct State {
    std::uint64_t chain = 0;
    std::int64_t tick = 0;
  } state_;
};

// A stand-in player: its controls change every third of a second, differently on each side.
Input StandInInput(Tick tick, int side) { return static_cast<Input>((tick / 20 + 3 * side) % 8); }

}  // namespace

int RunClient(const NetworkOptions& options, const std::filesystem::path& assets, std::ostream& out,
              std::ostream& err) {
  std::optional<engine::net::LinkConditions> conditions;
  if (!options.conditions.empty() && !(conditions = engine::net::ParseLinkConditions(options.conditions))) {
    err << "hoopduel: --conditions wants LATENCY_MS:JITTER_MS:LOSS_PERCENT, such as 80:20:2, not '"
        << options.conditions << "'\n";
    return 2;
  }
  if (!engine::net::ParseWebSocketUrl(options.connect)) {
    err << "hoopduel: --connect wants ws://HOST:PORT, not '" << options.connect << "'\n";
    return 2;
  }
  const auto loop = engine::net::CreateNetworkLoop();
  auto connection = engine::net::ConnectWebSocket(*loop, options.connect);
  if (conditions)
    connection = std::make_unique<engine::net::ConditionedConnection>(
        std::move(connection), *conditions, static_cast<std::uint64_t>(SecondsNow() * 1e6), SecondsNow);
  const DataFingerprints data = FingerprintData(assets);
  engine::net::RelayClient client(
      std::move(connection), {engine::net::kRelayProtocol, HOOPDUEL_VERSION, data.config, data.scripts, options.room},
      SecondsNow);

  InputChain chain;
  std::unique_ptr<engine::rollback::RollbackSession> session;
  int delay = 0;
  bool roomShown = false;
  double next = SecondsNow();
  while (client.GetPhase() != engine::net::RelayClient::Phase::Over && !client.OtherLeft() &&
         !(session && session->CurrentTick() >= options.ticks)) {
    loop->Wait(std::max(0.0, next - SecondsNow()));
    if (SecondsNow() < next) continue;
    next += kTickSeconds;
    client.Update();
    if (!roomShown && !client.RoomCode().empty() && options.room.empty()) {
      out << "room " << client.RoomCode() << std::endl;
      roomShown = true;
    }
    if (client.GetPhase() != engine::net::RelayClient::Phase::Playing) continue;
    if (!session && client.Pongs() >= kPongsBeforePlay) {
      // The other player is a leg to the server and a leg from it away: about one of our round trips.
      delay = engine::rollback::InputDelayFor(2 * client.RoundTrip(), kTickSeconds);
      session = std::make_unique<engine::rollback::RollbackSession>(
          chain, engine::rollback::SessionSettings{client.Side(), delay, 8, 60});
    }
    if (!session) continue;
    for (const auto& message : client.TakeInputs()) session->Receive(message);
    session->Advance(StandInInput(session->CurrentTick() + delay, client.Side()));
    client.Send(session->Outgoing());
  }
  // A last second for the remaining inputs and fingerprints to cross.
  for (const double end = SecondsNow() + 1; session && SecondsNow() < end && !client.OtherLeft();) {
    loop->Wait(kTickSeconds);
    client.Update();
    for (const auto& message : client.TakeInputs()) session->Receive(message);
    client.Send(session->Outgoing());
  }
  client.SayBye();
  for (int i = 0; i < 10; ++i) loop->Wait(0.01), client.Update();
  if (!session) {
    err << "hoopduel: " << (client.Problem().empty() ? "the match did not start" : client.Problem()) << "\n";
    return 1;
  }
  const auto& counters = session->Counters();
  out << nlohmann::json{{"room", client.RoomCode()},
                        {"side", client.Side()},
                        {"ticks", session->CurrentTick()},
                        {"pingMs", client.RoundTrip() * 1000},
                        {"inputDelay", delay},
                        {"rollbacks", counters.rollbacks},
                        {"resimulated", counters.resimulated},
                        {"stalls", counters.stalls},
                        {"mismatches", counters.mismatches}}
             .dump()
      << std::endl;
  return counters.mismatches == 0 ? 0 : 1;
}

}  // namespace hoopduel::app
