// The network conditioner: each message arrives within latency ± jitter of being sent, never before the one sent
// ahead of it, and the share lost is the one asked for, of the messages that may be lost; the conditions read
// from "80:20:2".
#include "engine/net/conditioned_connection.hpp"

#include <gtest/gtest.h>

#include "engine/net/memory_connection.hpp"
#include "engine/net/relay_protocol.hpp"

namespace engine::net {
namespace {

TEST(ConditionedConnectionTest, DelaysWithinTheJitterKeepsOrderAndLosesTheShareAsked) {
  double now = 0;
  auto [near, far] = MemoryPair();
  ConditionedConnection conditioned(std::move(near), {0.080, 0.020, 0.02}, 7, [&now] { return now; });
  constexpr int kMessages = 20000;
  std::vector<double> sentAt;
  int received = 0, last = -1;
  double earliest = 1e9, latest = 0;
  for (; now < 21; now += 0.001) {  // a message a millisecond, then a second for the last ones to land
    if (static_cast<int>(sentAt.size()) < kMessages) {
      ASSERT_TRUE(conditioned.Send(std::to_string(sentAt.size())));
      sentAt.push_back(now);
    }
    conditioned.Receive();  // moves what is due on
    while (auto message = far->Receive()) {
      const int number = std::stoi(*message);
      EXPECT_GT(number, last);
      last = number;
      ++received;
      earliest = std::min(earliest, now - sentAt[number]);
      latest = std::max(latest, now - sentAt[number]);
    }
  }
  EXPECT_GE(earliest, 0.060 - 1e-9);
  EXPECT_LE(latest, 0.100 + 0.001 + 1e-9);
  // 2 % of 20000 is 400 lost, give or take 60 (three standard deviations).
  EXPECT_NEAR(kMessages - received, 400, 60);
}

// The relay's control messages go through however lossy the line: only inputs, pings and pongs are lost.
TEST(ConditionedConnectionTest, LosesOnlyWhatMayBeLost) {
  double now = 0;
  auto [near, far] = MemoryPair();
  ConditionedConnection conditioned(
      std::move(near), {0, 0, 0.5}, 3, [&now] { return now; }, MayBeLost);
  RelayMessage ping = Simple(RelayMessage::Type::Ping), over = Simple(RelayMessage::Type::Over);
  int pings = 0, overs = 0;
  for (int i = 0; i < 200; ++i) {
    conditioned.Send(Encode(i % 2 ? ping : over));
    conditioned.Receive();
    while (auto message = far->Receive()) ++(Decode(*message)->type == RelayMessage::Type::Ping ? pings : overs);
  }
  EXPECT_EQ(overs, 100);
  EXPECT_NEAR(pings, 50, 20);
}

TEST(ConditionedConnectionTest, DelaysWhatArrivesToo) {
  double now = 0;
  auto [near, far] = MemoryPair();
  ConditionedConnection conditioned(std::move(near), {0.050, 0, 0}, 1, [&now] { return now; });
  far->Send("hello");
  EXPECT_FALSE(conditioned.Receive());
  now = 0.049;
  EXPECT_FALSE(conditioned.Receive());
  now = 0.051;
  EXPECT_EQ(conditioned.Receive(), "hello");
  EXPECT_FALSE(conditioned.Send(std::string(kMaxMessageBytes + 1, 'x')));
}

TEST(ConditionedConnectionTest, ReadsConditionsAsMillisecondsAndPercent) {
  const auto read = ParseLinkConditions("80:20:2");
  ASSERT_TRUE(read);
  EXPECT_DOUBLE_EQ(read->latency, 0.080);
  EXPECT_DOUBLE_EQ(read->jitter, 0.020);
  EXPECT_DOUBLE_EQ(read->loss, 0.02);
  for (const char* bad : {"80:20", "80:100:2", "80:20:101", "-5:0:0", "a:b:c", "80:20:2:1"})
    EXPECT_FALSE(ParseLinkConditions(bad)) << bad;
}

}  // namespace
}  // namespace engine::net
