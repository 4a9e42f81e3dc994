// The relay client's patience with a server that does not answer, on a clock of the test's: a connection that
// never opens, or a server that takes the hello and says nothing, ends the session after 10 s; a room the
// server made waits for the other player as long as the server keeps it.
#include "engine/net/relay_client.hpp"

#include <gtest/gtest.h>

#include "engine/net/memory_connection.hpp"

namespace engine::net {
namespace {

using Type = RelayMessage::Type;

// A connection whose far end never answers the handshake.
class NeverOpens final : public Connection {
 public:
  bool Send(std::string) override { return false; }
  std::optional<std::string> Receive() override { return std::nullopt; }
  State GetState() const override { return State::Connecting; }
  std::string Error() const override { return {}; }
  void Close() override {}
};

TEST(RelayClientTest, GivesUpOnAServerThatDoesNotAnswerWithin10Seconds) {
  struct Case {
    const char* what;
    bool opens;        // the connection opens
    bool makesRoom;    // the server answers the hello with a room
    bool givesUp;      // the session is over by 10.5 s
  };
  const Case cases[] = {
      {"a connection that never opens", false, false, true},
      {"a server that takes the hello and says nothing", true, false, true},
      {"a server that made the room", true, true, false},
  };
  for (const Case& c : cases) {
    double now = 0;
    auto [near, far] = MemoryPair();
    std::unique_ptr<Connection> connection = std::move(near);
    if (!c.opens) connection = std::make_unique<NeverOpens>();
    RelayClient client(std::move(connection), Hello{kRelayProtocol, "1.0", "config", "scripts", ""},
                       [&now] { return now; });
    client.Update();
    if (c.makesRoom) {
      RelayMessage created = Simple(Type::Created);
      created.text = "7K2M9QXR4B";
      far->Send(Encode(created));
    }
    for (now = 1; now < 10; now += 1) client.Update();
    EXPECT_NE(client.GetPhase(), RelayClient::Phase::Over) << c.what << ": gave up before 10 s";
    now = 10.5;
    client.Update();
    EXPECT_EQ(client.GetPhase() == RelayClient::Phase::Over, c.givesUp) << c.what;
    if (c.givesUp) EXPECT_EQ(client.Problem(), "the server did not answer within 10 s") << c.what;
  }
}

}  // namespace
}  // namespace engine::net
