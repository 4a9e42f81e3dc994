// The relay's rooms, over in-memory connections and a clock of the test's: two clients paired by the code the
// first was given, their inputs relayed and logged; hellos of other programs or data refused by name; unknown
// codes, unreadable messages and floods refused; a drain that takes no new room and lets a running one finish
// with its metrics line; the referee judges a match once both players said it ended and the log holds it; a
// dropped player takes his seat again by its token within 10 s, or loses, and one who quits loses at once; a match
// being re-played holds up no other room, and its room (drained or not) stays until its verdict is told.
#include "engine/net/relay_server.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/net/memory_connection.hpp"

namespace engine::net {
namespace {

using Type = RelayMessage::Type;

const Hello kServerRuns = {kRelayProtocol, "0.1.0", "config-1", "scripts-1", ""};

class RelayServerTest : public ::testing::Test {
 protected:
  // The server's game has twelve of each piece.
  RelayServer server{{kServerRuns, 150, 300, 10, 15 * 60, 10,
                      [](const PlayerLook& look) { return std::ranges::all_of(look, [](int id) { return id < 12; }); }},
                     [this] { return now; },
                     [this](const std::string& line, const RelayServer::InputLog& log) {
                       metrics.push_back(nlohmann::json::parse(line));
                       logs.push_back(log);
                     },
                     [this](const PlayedMatch& match) {
                       // On the referee's thread: a held referee waits for the test to let it go.
                       std::unique_lock lock(refereeMutex);
                       judged.push_back(match);
                       entered.notify_all();
                       released.wait(lock, [this] { return !held; });
                       return verdicts;
                     }};
  std::mutex refereeMutex;
  std::condition_variable entered, released;
  bool held = false;
  std::vector<PlayedMatch> judged;
  std::array<MatchVerdict, 2> verdicts = {MatchVerdict{3, 2, 0, true}, MatchVerdict{3, 2, 0, false}};

  // A held referee must not keep the server's thread from stopping when an assertion ends a test early.
  void TearDown() override { Release(); }
  std::vector<PlayedMatch> Judged() {
    const std::scoped_lock lock(refereeMutex);
    return judged;
  }
  // Waits until the referee has a match in hand.
  void AwaitReferee() {
    std::unique_lock lock(refereeMutex);
    entered.wait(lock, [this] { return !judged.empty(); });
  }
  void Release() {
    {
      const std::scoped_lock lock(refereeMutex);
      held = false;
    }
    released.notify_all();
  }
  // Updates until every match handed to the referee has its verdict told.
  void Settle() {
    while (server.Judging() > 0) {
      std::this_thread::yield();
      server.Update();
    }
  }
  double now = 0;
  std::vector<nlohmann::json> metrics;
  std::vector<RelayServer::InputLog> logs;

  // A client connected to the server, its hello sent.
  std::unique_ptr<Connection> Join(Hello hello) {
    auto [client, serverSide] = MemoryPair();
    server.Add(std::move(serverSide));
    RelayMessage message = Simple(Type::Hello);
    message.hello = std::move(hello);
    client->Send(Encode(message));
    server.Update();
    return std::move(client);
  }
  static Hello WithRoom(std::string room) {
    Hello hello = kServerRuns;
    hello.room = std::move(room);
    return hello;
  }
  // Every message the client has, read.
  static std::vector<RelayMessage> Read(Connection& client) {
    std::vector<RelayMessage> messages;
    while (auto text = client.Receive()) messages.push_back(*Decode(*text));
    return messages;
  }
  static void SendInputs(Connection& client, rollback::InputMessage inputs) {
    RelayMessage message = Simple(Type::Inputs);
    message.inputs = std::move(inputs);
    client.Send(Encode(message));
  }
};

TEST_F(RelayServerTest, PairsTwoClientsByCodeAndRelaysAndLogsTheirInputs) {
  Hello maker = kServerRuns;
  maker.look = {3, 1, -1, 2, 5};
  auto first = Join(maker);
  const auto created = Read(*first);
  ASSERT_EQ(created.size(), 1u);
  ASSERT_EQ(created[0].type, Type::Created);
  const std::string code = created[0].text;
  EXPECT_EQ(code.size(), 10u);
  std::string typed = code;
  for (char& c : typed) c = static_cast<char>(std::tolower(c));  // typed in lower case, it still finds the room
  Hello joiner = WithRoom(typed);
  joiner.look = {11, 0, 4, 0, -1};
  auto second = Join(joiner);
  const auto startFirst = Read(*first), startSecond = Read(*second);
  ASSERT_EQ(startFirst.size(), 1u);
  ASSERT_EQ(startSecond.size(), 1u);
  EXPECT_EQ(startFirst[0].type, Type::Start);
  EXPECT_EQ(startFirst[0].side, 0);
  EXPECT_EQ(startSecond[0].side, 1);
  EXPECT_EQ(startFirst[0].text, startSecond[0].text);  // the same seed
  // Both hear both looks, the maker's first.
  for (const auto* start : {&startFirst[0], &startSecond[0]})
    EXPECT_EQ(start->looks, (std::array<PlayerLook, 2>{maker.look, joiner.look}));
  // Overlapping and repeated messages, as a client sends against loss: the log keeps each tick once, in order.
  SendInputs(*first, {0, {1, 2, 3}, 0, {}});
  SendInputs(*first, {1, {2, 3, 4}, 0, {}});
  SendInputs(*second, {0, {9}, 3, {{59, 42}}});
  server.Update();
  const auto atSecond = Read(*second), atFirst = Read(*first);
  ASSERT_EQ(atSecond.size(), 2u);
  EXPECT_EQ(atSecond[1].inputs.inputs, (std::vector<rollback::Input>{2, 3, 4}));
  ASSERT_EQ(atFirst.size(), 1u);
  EXPECT_EQ(atFirst[0].inputs.fingerprints[0].second, 42u);
  RelayMessage ping = Simple(Type::Ping);
  ping.id = 5;
  first->Send(Encode(ping));
  server.Update();
  EXPECT_EQ(Read(*first).at(0).type, Type::Pong);
  now = 61;
  first->Send(Encode(Simple(Type::Bye)));
  server.Update();
  EXPECT_EQ(Read(*second).at(0).type, Type::Left);
  second->Close();
  server.Update();
  ASSERT_EQ(metrics.size(), 1u);
  EXPECT_EQ(metrics[0]["room"], code);
  EXPECT_EQ(metrics[0]["ticks"], nlohmann::json::array({4, 1}));
  EXPECT_EQ(metrics[0]["seconds"], 61.0);
  EXPECT_EQ(metrics[0]["end"], "both players left");
  EXPECT_EQ(logs[0][0], (std::vector<rollback::Input>{1, 2, 3, 4}));
  EXPECT_TRUE(server.Idle());
}

TEST_F(RelayServerTest, RefusesByNameWhatItCannotServe) {
  struct Case {
    Hello hello;
    std::string reason;
  };
  Hello otherProtocol = kServerRuns, otherVersion = kServerRuns, otherConfig = kServerRuns, otherScripts = kServerRuns,
        unknownPiece = kServerRuns;
  unknownPiece.look = {0, 0, -1, 12, -1};
  otherProtocol.protocol = kRelayProtocol - 1;
  otherVersion.version = "0.0.9";
  otherConfig.config = "config-2";
  otherScripts.scripts = "scripts-2";
  for (const Case& c : {Case{otherProtocol, "this server speaks relay protocol 3, the client 2"},
                        Case{otherVersion, "the server runs hoopduel 0.1.0 and the client hoopduel 0.0.9"},
                        Case{otherConfig,
                             "the client's configuration differs from the server's (fingerprint config-2, "
                             "the server's config-1)"},
                        Case{otherScripts,
                             "the client's CPU scripts differ from the server's (fingerprint scripts-2, "
                             "the server's scripts-1)"},
                        Case{unknownPiece, "the client's look names a piece this server's game does not have"},
                        Case{WithRoom("ZZZZZZZZZZ"), "no room with the code ZZZZZZZZZZ is waiting for a player"},
                        Case{WithRoom("../profile"), "no room with the code ../profile is waiting for a player"}}) {
    auto client = Join(c.hello);
    const auto answers = Read(*client);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].type, Type::Refused);
    EXPECT_EQ(answers[0].text, c.reason);
    EXPECT_EQ(client->GetState(), Connection::State::Closed);
  }
  EXPECT_EQ(server.RoomCount(), 0u);
}

TEST_F(RelayServerTest, RefusesUnreadableMessagesFloodsAndSilence) {
  auto [garbled, garbledEnd] = MemoryPair();
  server.Add(std::move(garbledEnd));
  garbled->Send("{\"type\":\"hello\"");
  auto [flood, floodEnd] = MemoryPair();
  server.Add(std::move(floodEnd));
  RelayMessage ping = Simple(Type::Ping);
  for (int i = 0; i < 400; ++i) flood->Send(Encode(ping));  // before any hello, and far past the burst
  auto [silent, silentEnd] = MemoryPair();
  server.Add(std::move(silentEnd));
  server.Update();
  EXPECT_EQ(Read(*garbled).at(0).text, "a message the server cannot read");
  EXPECT_EQ(Read(*flood).at(0).text, "the first message must be a hello");
  now = 11;
  server.Update();
  EXPECT_EQ(Read(*silent).at(0).text, "no hello came in 10 seconds");

  auto player = Join(kServerRuns);
  Read(*player);
  for (int i = 0; i < 400; ++i) player->Send(Encode(ping));
  server.Update();
  const auto answers = Read(*player);
  EXPECT_EQ(answers.back().text, "too many messages");
  EXPECT_EQ(answers.size(), 300u);  // the burst less the hello answered, then the refusal
}

TEST_F(RelayServerTest, ADrainTakesNoNewRoomAndLetsARunningOneFinish) {
  auto first = Join(kServerRuns);
  const std::string code = Read(*first).at(0).text;
  auto second = Join(WithRoom(code));
  auto waiting = Join(kServerRuns);
  Read(*waiting);
  server.Drain();
  EXPECT_EQ(Read(*waiting).at(0).text, "the server is draining; create the room again elsewhere");
  auto late = Join(kServerRuns);
  EXPECT_EQ(Read(*late).at(0).text, "the server is draining and takes no new rooms");
  server.Update();
  EXPECT_EQ(server.RoomCount(), 1u);
  EXPECT_FALSE(server.Idle());
  Read(*first);
  SendInputs(*first, {0, {1}, 0, {}});
  server.Update();
  EXPECT_EQ(Read(*second).back().type, Type::Inputs);  // the running room still relays
  first->Close();
  second->Close();
  server.Update();
  now = 11;  // past the time their seats were kept
  server.Update();
  EXPECT_TRUE(server.Idle());
  EXPECT_EQ(metrics.back()["end"], "both players left");
}

// Each player says how his match ended; the referee is asked once both have and the log holds every tick up to
// there (a lost inputs message comes again after the report), and each player hears his own verdict.
TEST_F(RelayServerTest, JudgesAMatchOnceBothSaidItEndedAndTheLogHoldsIt) {
  auto first = Join(kServerRuns);
  const std::string code = Read(*first).at(0).text;
  auto second = Join(WithRoom(code));
  const std::string seed = Read(*second).at(0).text;
  Read(*first);
  const auto over = [](Connection& client, MatchReport report) {
    RelayMessage message = Simple(Type::Over);
    message.report = report;
    client.Send(Encode(message));
  };
  SendInputs(*first, {0, {1, 1, 1}, 0, {{1, 0xaa}}});
  SendInputs(*second, {0, {2, 2}, 0, {{1, 0xbb}}});
  over(*first, {3, 0xf00d, 3, 2});
  server.Update();
  over(*second, {3, 0xf00d, 3, 2});
  server.Update();
  EXPECT_EQ(server.Judging(), 0u) << "the second side's third tick has not come";
  SendInputs(*second, {0, {2, 2, 2}, 0, {}});
  server.Update();
  Settle();
  const auto judged = Judged();
  ASSERT_EQ(judged.size(), 1u);
  EXPECT_EQ(judged[0].room, code);
  EXPECT_EQ(judged[0].seed, seed);
  EXPECT_EQ(judged[0].looks, (std::array<PlayerLook, 2>{}));  // the look each hello carried, for the re-play
  EXPECT_EQ(judged[0].inputs[1], (std::vector<rollback::Input>{2, 2, 2}));
  EXPECT_EQ(judged[0].fingerprints[0].at(1), 0xaau);
  EXPECT_EQ(judged[0].fingerprints[1].at(1), 0xbbu);
  ASSERT_TRUE(judged[0].reports[1]);
  EXPECT_EQ(judged[0].reports[1]->fingerprint, 0xf00du);
  const auto atFirst = Read(*first), atSecond = Read(*second);
  ASSERT_FALSE(atFirst.empty());
  ASSERT_FALSE(atSecond.empty());
  EXPECT_EQ(atFirst.back().type, Type::Result);
  EXPECT_TRUE(atFirst.back().verdict.agreed);
  EXPECT_EQ(atSecond.back().type, Type::Result);
  EXPECT_FALSE(atSecond.back().verdict.agreed);
  EXPECT_EQ(atSecond.back().verdict.left, 3);
  first->Close();
  second->Close();
  server.Update();
  EXPECT_EQ(Judged().size(), 1u);
  EXPECT_EQ(metrics.back()["agreed"], nlohmann::json::array({true, false}));
  EXPECT_EQ(metrics.back()["score"], nlohmann::json::array({3, 2}));
}

// The referee of one room takes as long as it takes (here: until the test lets it go); meanwhile another room's
// inputs are relayed, a drain does not end the judged room though both its players went, and then its verdict
// is told and its metrics line has the score.
TEST_F(RelayServerTest, AMatchBeingReplayedHoldsUpNoOtherRoom) {
  const auto pair = [this] {
    auto first = Join(kServerRuns);
    auto second = Join(WithRoom(Read(*first).at(0).text));
    Read(*first);
    Read(*second);
    return std::pair{std::move(first), std::move(second)};
  };
  auto [judgedFirst, judgedSecond] = pair();
  auto [otherFirst, otherSecond] = pair();
  held = true;
  for (Connection* client : {judgedFirst.get(), judgedSecond.get()}) {
    SendInputs(*client, {0, {1, 1}, 0, {}});
    RelayMessage over = Simple(Type::Over);
    over.report = {2, 0xf00d, 3, 2};
    client->Send(Encode(over));
  }
  server.Update();
  ASSERT_EQ(server.Judging(), 1u);
  AwaitReferee();
  Read(*judgedFirst);
  judgedFirst->Close();
  server.Drain();
  for (rollback::Tick tick = 0; tick < 3; ++tick) {
    SendInputs(*otherFirst, {tick, {5}, 0, {}});
    server.Update();
    const auto relayed = Read(*otherSecond);
    ASSERT_EQ(relayed.size(), 1u) << "tick " << tick;
    EXPECT_EQ(relayed[0].inputs.from, tick);
  }
  EXPECT_EQ(server.Judging(), 1u);
  EXPECT_EQ(Judged().size(), 1u);
  EXPECT_TRUE(metrics.empty()) << "the judged room is kept while its match is re-played";
  for (Connection* client : {otherFirst.get(), otherSecond.get()}) client->Send(Encode(Simple(Type::Bye)));
  server.Update();
  Release();
  Settle();
  const auto told = Read(*judgedSecond);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back().type, Type::Result);
  EXPECT_EQ(told.back().verdict.left, 3);
  EXPECT_FALSE(told.back().verdict.agreed);
  judgedSecond->Close();
  server.Update();
  ASSERT_EQ(metrics.size(), 2u);
  EXPECT_EQ(metrics.back()["score"], nlohmann::json::array({3, 2}));
  EXPECT_TRUE(server.Idle());
}

// A dropped connection keeps its player's seat for 10 s: the other player is told, the seat's token (and only it)
// takes it again, and the match goes on; past the 10 s, or after a goodbye mid-match, the other player wins.
TEST_F(RelayServerTest, ADroppedPlayerRejoinsByHisSeatsTokenOrLoses) {
  struct Case {
    const char* what;
    bool rejoins, saysBye;
  };
  for (const Case c : {Case{"rejoins", true, false}, Case{"stays away", false, false}, Case{"quits", false, true}}) {
    now = 0;
    auto first = Join(kServerRuns);
    const std::string code = Read(*first).at(0).text;
    auto second = Join(WithRoom(code));
    const RelayMessage start = Read(*second).at(0);
    Read(*first);
    ASSERT_EQ(start.seat.size(), 16u);
    if (c.saysBye) second->Send(Encode(Simple(Type::Bye)));  // the server closes the connection
    else second->Close();
    server.Update();
    const auto told = Read(*first);
    ASSERT_FALSE(told.empty()) << c.what;
    if (c.saysBye) {
      ASSERT_EQ(told.size(), 2u);
      EXPECT_EQ(told[0].type, Type::Left);
      EXPECT_EQ(told[1].type, Type::Result);
      EXPECT_EQ(told[1].verdict.winner, 0);
      continue;
    }
    EXPECT_EQ(told.back().type, Type::Away) << c.what;
    EXPECT_EQ(told.back().id, 10);
    Hello wrongSeat = WithRoom(code), seat = WithRoom(code);
    wrongSeat.seat = std::string(16, '0');
    seat.seat = start.seat;
    auto stranger = Join(wrongSeat);
    EXPECT_EQ(Read(*stranger).at(0).type, Type::Refused);
    now = c.rejoins ? 9.5 : 10.5;
    server.Update();
    auto back = Join(seat);
    const auto answer = Read(*back);
    ASSERT_FALSE(answer.empty());
    if (!c.rejoins) {
      EXPECT_EQ(answer[0].type, Type::Refused) << "the seat is no longer kept";
      const auto end = Read(*first);
      ASSERT_EQ(end.size(), 2u);
      EXPECT_EQ(end[0].type, Type::Left);
      EXPECT_EQ(end[1].verdict.winner, 0);
      continue;
    }
    EXPECT_EQ(answer[0].type, Type::Start);
    EXPECT_EQ(answer[0].side, 1);
    EXPECT_EQ(answer[0].text, start.text);
    EXPECT_EQ(Read(*first).at(0).type, Type::Back);
    SendInputs(*first, {0, {1}, 0, {}});
    server.Update();
    EXPECT_EQ(Read(*back).at(0).type, Type::Inputs);
    back->Send(Encode(Simple(Type::Bye)));
    first->Send(Encode(Simple(Type::Bye)));
    server.Update();
  }
}

}  // namespace
}  // namespace engine::net
