#include <charconv>

#include "engine/net/connection.hpp"

namespace engine::net {

std::optional<HostPort> ParseHostPort(std::string_view text, int lowestPort) {
  // The last colon separates the port, so a host may hold colons itself.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  HostPort address{std::string(text.substr(0, colon)), 0};
  const std::string_view port = text.substr(colon + 1);
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), address.port);
  // The end check refuses trailing characters, as in "80x".
  if (error != std::errc{} || end != port.data() + port.size() || address.port < lowestPort || address.port > 65535)
    return std::nullopt;
  return address;
}

std::optional<WebSocketAddress> ParseWebSocketUrl(std::string_view url) {
  constexpr std::string_view kScheme = "ws://";
  if (!url.starts_with(kScheme)) return std::nullopt;
  url.remove_prefix(kScheme.size());
  const std::size_t slash = url.find('/');
  // Without a slash the whole rest is host and port, and the path keeps its default. Port 0 is
  // refused here.
  const auto hostPort = ParseHostPort(url.substr(0, slash), 1);
  if (!hostPort) return std::nullopt;
  WebSocketAddress address{hostPort->host, hostPort->port};
  if (slash != std::string_view::npos) address.path = std::string(url.substr(slash));
  return address;
}

}  // namespace engine::net
