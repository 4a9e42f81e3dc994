// Addresses as a player or an operator types them: ws://HOST:PORT[/PATH] for a client, HOST:PORT for a server,
// which may ask for port 0 (any free one); anything else reads as nothing.
#include <gtest/gtest.h>

#include "engine/net/connection.hpp"

namespace engine::net {
namespace {

TEST(WebSocketUrlTest, ReadsHostPortAndPathOrNothing) {
  struct Case {
    std::string_view text;
    bool url;  // ParseWebSocketUrl, else ParseHostPort as a server's
    std::optional<std::string> host;
    int port;
    std::string path;
  };
  for (const Case& c : {
           Case{"ws://127.0.0.1:7480", true, "127.0.0.1", 7480, "/"},
           Case{"ws://games.example:80/relay", true, "games.example", 80, "/relay"},
           Case{"ws://[::1]:7480", true, "[::1]", 7480, "/"},
           Case{"ws://127.0.0.1:0", true, std::nullopt, 0, ""},
           Case{"http://127.0.0.1:7480", true, std::nullopt, 0, ""},
           Case{"ws://127.0.0.1", true, std::nullopt, 0, ""},
           Case{"ws://:7480", true, std::nullopt, 0, ""},
           Case{"0.0.0.0:7480", false, "0.0.0.0", 7480, ""},
           Case{"127.0.0.1:0", false, "127.0.0.1", 0, ""},
           Case{"127.0.0.1:65536", false, std::nullopt, 0, ""},
           Case{"127.0.0.1:80x", false, std::nullopt, 0, ""},
           Case{"127.0.0.1:-1", false, std::nullopt, 0, ""},
           Case{"7480", false, std::nullopt, 0, ""},
       }) {
    if (c.url) {
      const auto address = ParseWebSocketUrl(c.text);
      ASSERT_EQ(address.has_value(), c.host.has_value()) << c.text;
      if (!address) continue;
      EXPECT_EQ(address->host, *c.host) << c.text;
      EXPECT_EQ(address->port, c.port) << c.text;
      EXPECT_EQ(address->path, c.path) << c.text;
    } else {
      const auto address = ParseHostPort(c.text, 0);
      ASSERT_EQ(address.has_value(), c.host.has_value()) << c.text;
      if (!address) continue;
      EXPECT_EQ(address->host, *c.host) << c.text;
      EXPECT_EQ(address->port, c.port) << c.text;
    }
  }
}

}  // namespace
}  // namespace engine::net
