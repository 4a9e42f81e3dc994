// The relay server's cost per room: rooms of two players each sending a tick's inputs message (eight ticks of
// input against loss, three fingerprints) sixty times a second and a ping twice a second; once over in-memory
// connections (the relay's own work), once over real WebSockets on loopback with the clients in the same
// process (so a lower bound of the server's capacity). Rooms per core = room_ticks_per_second / 60.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/net/connection.hpp"
#include "engine/net/memory_connection.hpp"
#include "engine/net/relay_server.hpp"
#include "engine/net/web_socket_server.hpp"

namespace {

using engine::net::Connection;
using engine::net::RelayMessage;
using Type = RelayMessage::Type;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

const engine::net::Hello kRuns = {engine::net::kRelayProtocol, "bench", "config", "scripts", ""};

std::string HelloFor(const std::string& room) {
  RelayMessage hello = engine::net::Simple(Type::Hello);
  hello.hello = kRuns;
  hello.hello.room = room;
  return Encode(hello);
}

std::string TickMessage(long long tick) {
  RelayMessage inputs = engine::net::Simple(Type::Inputs);
  inputs.inputs = {
      tick, {1, 2, 3, 4, 5, 6, 7, 0}, tick - 6, {{tick - 60, 0x1234567890abcdefull}, {tick - 120, 7}, {tick - 180, 9}}};
  return Encode(inputs);
}

// Rooms of two clients on one relay; the clients' ends of their connections, in room order.
struct Rooms {
  explicit Rooms(engine::net::RelayServer& relay) : relay(relay) {}
  void Pair(std::vector<std::unique_ptr<Connection>>& clients, const std::function<void()>& pump) {
    for (std::size_t i = 0; i + 1 < clients.size(); i += 2) {
      clients[i]->Send(HelloFor(""));
      std::string code;
      while (code.empty()) {
        pump();
        if (auto text = clients[i]->Receive()) code = engine::net::Decode(*text)->text;
      }
      clients[i + 1]->Send(HelloFor(code));
      for (int got = 0; got < 2;) {
        pump();
        got += clients[i]->Receive().has_value() + clients[i + 1]->Receive().has_value();
      }
    }
  }
  engine::net::RelayServer& relay;
};

void Tick(std::vector<std::unique_ptr<Connection>>& clients, long long tick) {
  const std::string message = TickMessage(tick);
  for (auto& client : clients) {
    client->Send(message);
    if (tick % 30 == 0) {
      RelayMessage ping = engine::net::Simple(Type::Ping);
      ping.id = tick;
      client->Send(Encode(ping));
    }
  }
}

void BM_RelayRoomsInMemory(benchmark::State& state) {
  const auto rooms = static_cast<int>(state.range(0));
  engine::net::RelayServer relay({kRuns, 1e9, 1e9}, Now, [](const std::string&, const auto&) {});
  std::vector<std::unique_ptr<Connection>> clients;
  for (int i = 0; i < 2 * rooms; ++i) {
    auto [client, server] = engine::net::MemoryPair();
    relay.Add(std::move(server));
    clients.push_back(std::move(client));
  }
  Rooms(relay).Pair(clients, [&] { relay.Update(); });
  long long tick = 1000;  // far enough in for the fingerprints of earlier seconds
  for (auto _ : state) {
    Tick(clients, tick++);
    relay.Update();
    for (auto& client : clients)
      while (client->Receive()) {}
  }
  state.counters["room_ticks_per_second"] = benchmark::Counter(
      static_cast<double>(rooms) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RelayRoomsInMemory)->Arg(16)->Arg(256)->Arg(2048)->Unit(benchmark::kMicrosecond);

void BM_RelayRoomsOverLoopback(benchmark::State& state) {
  const auto rooms = static_cast<int>(state.range(0));
  const auto loop = engine::net::CreateNetworkLoop();
  std::string error;
  auto server = engine::net::WebSocketServer::Listen(
      *loop, "127.0.0.1", 0, [](std::string_view) { return engine::net::HttpAnswer{}; }, error);
  engine::net::RelayServer relay({kRuns, 1e9, 1e9}, Now, [](const std::string&, const auto&) {});
  const auto pump = [&] {
    loop->Poll();
    for (auto& c : server->TakeNewClients()) relay.Add(std::move(c));
    relay.Update();
  };
  std::vector<std::unique_ptr<Connection>> clients;
  const std::string url = "ws://127.0.0.1:" + std::to_string(server->Port()) + "/";
  for (int i = 0; i < 2 * rooms; ++i) clients.push_back(engine::net::ConnectWebSocket(*loop, url));
  for (auto& client : clients)
    while (client->GetState() != Connection::State::Open) pump();
  Rooms(relay).Pair(clients, pump);
  long long tick = 1000;  // far enough in for the fingerprints of earlier seconds
  for (auto _ : state) {
    Tick(clients, tick);
    // Each client hears its partner's message of this tick (and its pongs) before the next tick.
    for (std::size_t heard = 0; heard < clients.size();) {
      pump();
      for (auto& client : clients)
        while (auto text = client->Receive()) heard += text->find("\"inputs\"") != std::string::npos;
    }
    ++tick;
  }
  state.counters["room_ticks_per_second"] = benchmark::Counter(
      static_cast<double>(rooms) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RelayRoomsOverLoopback)->Arg(16)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
