#include <charconv>

#include "engine/net/connection.hpp"

namespace engine::net {

std::optional<WebSocketAddress> ParseWebSocketUrl(std::string_view url) {
  constexpr std::string_view kScheme = "ws://";
  if (!url.starts_with(kScheme)) return std::nullopt;
  url.remove_prefix(kScheme.size());
  const std::size_t slash = url.find('/');
  WebSocketAddress address;
  if (slash != std::string_view::npos) address.path = std::string(url.substr(slash));
  const std::string_view hostPort = url.substr(0, slash);
  const std::size_t colon = hostPort.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  address.host = std::string(hostPort.substr(0, colon));
  const std::string_view port = hostPort.substr(colon + 1);
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), address.port);
  if (error != std::errc{} || end != port.data() + port.size() || address.port < 1 || address.port > 65535)
    return std::nullopt;
  return address;
}

}  // namespace engine::net
