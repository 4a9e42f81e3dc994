// The desktop's WebSockets on the loopback address: messages both ways and the size cap, plain HTTP answered
// (a server's health check), and a whole match: the relay server and two clients each behind the network
// conditioner (80 ms ± 20 ms each way, 2 % of the inputs, pings and pongs lost), each running a rollback session
// over the test simulation with an input delay chosen from its ping, agreeing with a run without rollback and with
// the server's input log.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <map>

#include "engine/net/conditioned_connection.hpp"
#include "engine/net/relay_client.hpp"
#include "engine/net/relay_server.hpp"
#include "engine/net/web_socket_server.hpp"
#include "engine/rollback/duel_simulation.hpp"

namespace engine::net {
namespace {

// Runs the loop until `done` or five seconds have passed; false on the timeout.
bool RunUntil(NetworkLoop& loop, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    loop.Wait(0.001);
  }
  return true;
}

// A plain HTTP GET of `path` on the loopback port, blocking: run it beside the loop.
std::string HttpGet(int port, const std::string& path) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: localhost\r\n\r\n";
    if (write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
      char buffer[1024];
      for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(got));
    }
  }
  close(fd);
  return answer;
}

struct LoopbackServer {
  LoopbackServer() {
    std::string error;
    server = WebSocketServer::Listen(
        *loop, "127.0.0.1", 0,
        [](std::string_view path) {
          return path == "/healthz" ? HttpAnswer{200, "ok\n"} : HttpAnswer{};
        },
        error);
    EXPECT_TRUE(server) << error;
  }
  std::string Url() const { return "ws://127.0.0.1:" + std::to_string(server->Port()) + "/"; }

  std::unique_ptr<NetworkLoop> loop = CreateNetworkLoop();
  std::unique_ptr<WebSocketServer> server;
};

TEST(WebSocketTest, CarriesMessagesBothWaysAndAnswersHealthChecks) {
  LoopbackServer local;
  auto client = ConnectWebSocket(*local.loop, local.Url());
  std::vector<std::unique_ptr<Connection>> accepted;
  ASSERT_TRUE(RunUntil(*local.loop, [&] {
    for (auto& c : local.server->TakeNewClients()) accepted.push_back(std::move(c));
    return !accepted.empty() && client->GetState() == Connection::State::Open;
  }));
  EXPECT_TRUE(client->Send("from the client"));
  EXPECT_TRUE(accepted[0]->Send(std::string(kMaxMessageBytes, 's')));
  EXPECT_FALSE(client->Send(std::string(kMaxMessageBytes + 1, 'x')));
  std::optional<std::string> atServer, atClient;
  ASSERT_TRUE(RunUntil(*local.loop, [&] {
    if (!atServer) atServer = accepted[0]->Receive();
    if (!atClient) atClient = client->Receive();
    return atServer && atClient;
  }));
  EXPECT_EQ(*atServer, "from the client");
  EXPECT_EQ(atClient->size(), kMaxMessageBytes);

  auto health = std::async(std::launch::async, HttpGet, local.server->Port(), "/healthz");
  auto missing = std::async(std::launch::async, HttpGet, local.server->Port(), "/nothing");
  ASSERT_TRUE(RunUntil(*local.loop, [&] {
    using namespace std::chrono_literals;
    return health.wait_for(0s) == std::future_status::ready && missing.wait_for(0s) == std::future_status::ready;
  }));
  const std::string healthAnswer = health.get(), missingAnswer = missing.get();
  EXPECT_EQ(healthAnswer.rfind("HTTP/1.1 200", 0), 0u) << healthAnswer;
  EXPECT_NE(healthAnswer.find("\r\n\r\nok\n"), std::string::npos) << healthAnswer;
  EXPECT_EQ(missingAnswer.rfind("HTTP/1.1 404", 0), 0u) << missingAnswer;

  accepted[0]->Close();
  ASSERT_TRUE(RunUntil(*local.loop, [&] { return client->GetState() == Connection::State::Closed; }));
}

TEST(WebSocketTest, AConnectionToNowhereFailsWithAReason) {
  auto loop = CreateNetworkLoop();
  auto client = ConnectWebSocket(*loop, "ws://127.0.0.1:1/");
  ASSERT_TRUE(RunUntil(*loop, [&] { return client->GetState() == Connection::State::Closed; }));
  EXPECT_FALSE(client->Error().empty());
  EXPECT_EQ(ConnectWebSocket(*loop, "http://example.org/")->GetState(), Connection::State::Closed);
}

// One player: a relay client behind the conditioner and, once the match starts, a rollback session. The line
// loses only what the protocol covers the loss of, as the game's does: a lost hello or goodbye would leave the
// room waiting for ever, and which message the 2 % fall on depends on how the loopback's deliveries and the
// rounds interleave, so a lossy line that could lose them failed now and then on a busy machine.
struct Player {
  Player(NetworkLoop& loop, const std::string& url, std::string room, std::uint64_t seed,
         const std::function<double()>& clock)
      : client(std::make_unique<ConditionedConnection>(ConnectWebSocket(loop, url), LinkConditions{0.080, 0.020, 0.02},
                                                       seed, clock, MayBeLost),
               Hello{kRelayProtocol, "test", "config", "scripts", std::move(room)}, clock) {}

  // Starts the session once three pongs have measured the ping: the other player is two such legs away.
  void Play(const testing::InputPairs& inputs, rollback::Tick ticks) {
    client.Update();
    if (client.GetPhase() != RelayClient::Phase::Playing) return;
    if (!session && client.Pongs() >= 3) {
      delay = rollback::InputDelayFor(2 * client.RoundTrip(), 1.0 / 60);
      session = std::make_unique<rollback::RollbackSession>(simulation,
                                                            rollback::SessionSettings{client.Side(), delay, 8, 60});
    }
    if (!session) return;
    for (const auto& message : client.TakeInputs()) session->Receive(message);
    if (session->CurrentTick() < ticks) {
      const auto next = static_cast<std::size_t>(session->CurrentTick() + delay);
      const auto& pair = inputs[std::min(next, inputs.size() - 1)];
      session->Advance(client.Side() == 0 ? pair.first : pair.second);
    }
    rollback::InputMessage out = session->Outgoing();
    for (const auto& [tick, fingerprint] : out.fingerprints) finished[tick] = fingerprint;
    client.Send(out);
  }

  RelayClient client;
  testing::DuelSimulation simulation;
  std::unique_ptr<rollback::RollbackSession> session;
  int delay = 0;
  std::map<rollback::Tick, std::uint64_t> finished;
};

TEST(LoopbackMatchTest, TwoConditionedClientsThroughTheRelayPlayTheSameMatch) {
  LoopbackServer local;
  // The match runs on a clock of its own, a sixtieth of a second per round, so it takes far less than its length.
  double now = 0;
  const auto clock = [&now] { return now; };
  std::vector<std::string> metrics;
  RelayServer::InputLog serverLog;
  RelayServer relay({{kRelayProtocol, "test", "config", "scripts", ""}}, clock,
                    [&](const std::string& line, const RelayServer::InputLog& log) {
                      metrics.push_back(line);
                      serverLog = log;
                    });
  constexpr rollback::Tick kTicks = 30 * 60;
  const testing::InputPairs inputs = testing::RandomInputs(kTicks + 16, 9, 11);

  Player creator(*local.loop, local.Url(), "", 1, clock);
  std::unique_ptr<Player> joiner;
  const auto round = [&] {
    now += 1.0 / 60;
    local.loop->Wait(0.0005);
    for (auto& c : local.server->TakeNewClients()) relay.Add(std::move(c));
    relay.Update();
    creator.Play(inputs, kTicks);
    if (!joiner && !creator.client.RoomCode().empty())
      joiner = std::make_unique<Player>(*local.loop, local.Url(), creator.client.RoomCode(), 2, clock);
    if (joiner) joiner->Play(inputs, kTicks);
  };
  const auto over = [&] {
    return joiner && creator.session && joiner->session && creator.session->CurrentTick() >= kTicks &&
           joiner->session->CurrentTick() >= kTicks;
  };
  for (int rounds = 0; !over() && rounds < 4 * kTicks; ++rounds) round();
  ASSERT_TRUE(over()) << creator.client.Problem() << " / " << (joiner ? joiner->client.Problem() : "");
  for (int rounds = 0; rounds < 120; ++rounds) round();  // the last inputs and fingerprints land

  // What was played: nothing on either side until its input delay had passed, then the inputs.
  testing::InputPairs played = inputs;
  for (rollback::Tick t = 0; t < creator.delay; ++t) played[t].first = 0;
  for (rollback::Tick t = 0; t < joiner->delay; ++t) played[t].second = 0;
  const std::vector<std::uint64_t> straight = testing::StraightRun(played);
  for (const Player* player : {&creator, joiner.get()}) {
    const auto& counters = player->session->Counters();
    EXPECT_EQ(counters.mismatches, 0);
    EXPECT_GT(counters.rollbacks, 0);
    // 160 ms through the conditioner there and back, and up to a round on each of three hops to be read.
    EXPECT_GT(player->client.RoundTrip(), 0.140);
    EXPECT_LT(player->client.RoundTrip(), 0.260);
    // The other player is some 200 ms away, 12 ticks: what 6 ticks of rollback do not hide is delayed.
    EXPECT_GE(player->delay, 5);
    // Fingerprints every second, every one of them the run without rollback's.
    EXPECT_GE(player->finished.size(), static_cast<std::size_t>(kTicks / 60 - 1));
    for (const auto& [tick, fingerprint] : player->finished) ASSERT_EQ(fingerprint, straight[tick]) << tick;
  }
  creator.client.SayBye();
  joiner->client.SayBye();
  for (int rounds = 0; rounds < 60 && metrics.empty(); ++rounds) round();
  ASSERT_EQ(metrics.size(), 1u);
  // The server's log is each side's inputs as they were played.
  for (int side = 0; side < 2; ++side) {
    ASSERT_GE(serverLog[side].size(), static_cast<std::size_t>(kTicks));
    const int delay = side == 0 ? creator.delay : joiner->delay;
    for (rollback::Tick t = delay; t < kTicks; ++t)
      ASSERT_EQ(serverLog[side][t], side == 0 ? inputs[t].first : inputs[t].second) << side << " " << t;
  }
}

}  // namespace
}  // namespace engine::net
