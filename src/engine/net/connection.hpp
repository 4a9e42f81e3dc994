// Message connections between copies of the game: the interface that the WebSockets of both builds, the network
// conditioner and the tests' in-memory pairs share, the loop that moves them along, and the size cap of a message.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

// No message of the game comes near this; a longer one is refused on sending and ends the connection on arrival.
inline constexpr std::size_t kMaxMessageBytes = 16 * 1024;

class Connection {
 public:
  enum class State { Connecting, Open, Closed };
  virtual ~Connection() = default;
  // Queues one whole message; false, and nothing sent, when it is over the cap or the connection is not open.
  virtual bool Send(std::string message) = 0;
  // The next message that has arrived, if any; never waits.
  virtual std::optional<std::string> Receive() = 0;
  virtual State GetState() const = 0;
  // Why the connection closed (empty when this side closed it, or while it is open).
  virtual std::string Error() const = 0;
  virtual void Close() = 0;
};

// Runs the program's network work: a game polls it once a frame, a server waits on it.
class NetworkLoop {
 public:
  virtual ~NetworkLoop() = default;
  // Runs whatever is ready; never waits.
  virtual void Poll() = 0;
  // Runs what comes for up to `seconds`.
  virtual void Wait(double seconds) = 0;
};

std::unique_ptr<NetworkLoop> CreateNetworkLoop();

struct HostPort {
  std::string host;
  int port = 0;
};

// HOST:PORT, the port a whole number from `lowestPort` to 65535 (a server listening on 0 takes any free port);
// nothing when it is not one.
std::optional<HostPort> ParseHostPort(std::string_view text, int lowestPort);

struct WebSocketAddress {
  std::string host;
  int port = 0;
  std::string path = "/";
};

// ws://HOST:PORT[/PATH]; nothing when it is not one.
std::optional<WebSocketAddress> ParseWebSocketUrl(std::string_view url);

// A client connection to `url` (ws://HOST:PORT/PATH): Connecting at first, Open once the handshake is done.
std::unique_ptr<Connection> ConnectWebSocket(NetworkLoop& loop, std::string_view url);

}  // namespace engine::net
