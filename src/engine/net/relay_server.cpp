/*
 * Serves the rooms from one loop: Add stores a connection, and each Update takes in verdicts,
 * reads the clients, drops closed ones and then expires or ends rooms. A client's first message
 * goes through Welcome, which puts him in a room; later ones go through Relay. Clients and rooms
 * refer to each other by id and code, so Leave must clear a client's seat before he is erased.
 * Refuse only closes a connection; the seat is cleared in Update once it reads Closed. A match
 * ends in a referee's verdict or a forfeit, whichever is stored first.
 */
#include "engine/net/relay_server.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/net/room_code.hpp"

namespace engine::net {

using Type = RelayMessage::Type;

namespace {
// Half an hour of ticks a side: longer than any match, so a log that grows past it is a peer's flood.
constexpr std::size_t kMaxLoggedTicks = 30 * 60 * 60;
// A fingerprint a second is sent; more than an hour of them is a peer's flood, and the rest are not kept.
constexpr std::size_t kMaxFingerprints = 4000;
}  // namespace

RelayServer::RelayServer(RelaySettings settings, Clock clock, RoomEnded ended, Referee referee)
    : settings_(std::move(settings)),
      clock_(std::move(clock)),
      ended_(std::move(ended)),
      referee_(referee ? std::make_unique<RefereeThread>(std::move(referee)) : nullptr) {}

void RelayServer::Add(std::unique_ptr<Connection> connection) {
  // The time of joining starts the hello deadline. Ids count up and are not handed out again, so
  // an id kept in a room cannot come to mean a later client.
  const double now = clock_();
  Client client{std::move(connection), RateLimit(settings_.messagesPerSecond, settings_.burst), now, {}, 0, false};
  clients_.emplace(nextId_++, std::move(client));
}

void RelayServer::Update() {
  const double now = clock_();
  // Verdicts come first, so a room that was kept only for its re-play can end in this same pass
  // with the score in its metrics line.
  if (referee_)
    for (const auto& judged : referee_->TakeJudged()) Announce(judged);
  for (auto it = clients_.begin(); it != clients_.end();) {
    auto& [id, client] = *it;
    if (client.connection->GetState() == Connection::State::Open) Read(id, client);
    if (client.room.empty() && client.connection->GetState() == Connection::State::Open &&
        now - client.joinedAt > settings_.helloSeconds)
      Refuse(client, "no hello came in " + std::to_string(static_cast<int>(settings_.helloSeconds)) + " seconds");
    if (client.connection->GetState() != Connection::State::Closed) {
      ++it;
      continue;
    }
    // Must run before the erase: rooms look their players up with clients_.at, which throws for an
    // id that is gone.
    Leave(id, client);
    it = clients_.erase(it);
  }
  // EndRoom erases from rooms_, which would break the loop below, so the codes are copied here and
  // ended after it.
  std::vector<std::pair<std::string, std::string>> ending;  // code, why
  for (auto& [code, room] : rooms_) {
    for (int side = 0; side < 2; ++side)
      if (room.droppedAt[side] >= 0 && now - room.droppedAt[side] > settings_.rejoinSeconds) Forfeit(room, side);
    // A dropped player counts as present until his seat expires. A room not yet started has only
    // its creator in seat 0, which is why the timeout below can look him up directly.
    if (!Present(room, 0) && !Present(room, 1) && !room.judging)
      ending.emplace_back(code, room.startedAt < 0 ? "nobody joined" : "both players left");
    else if (room.startedAt < 0 && now - room.createdAt > settings_.waitingSeconds)
      Refuse(clients_.at(room.players[0]), "nobody joined the room in time");
  }
  for (const auto& [code, why] : ending) EndRoom(code, why);
}

void RelayServer::Read(int id, Client& client) {
  // The state is checked again on every turn, because a refusal or a bye closes the connection
  // while messages may still be waiting.
  while (client.connection->GetState() == Connection::State::Open) {
    const auto text = client.connection->Receive();
    if (!text) return;
    // Looked up anew for each message: a hello earlier in this loop may just have put the client
    // in a room. The message is counted before the rate check, so the metrics include those over
    // the limit.
    Room* room = client.room.empty() ? nullptr : &rooms_.at(client.room);
    if (room) ++room->messages, room->bytes += static_cast<long long>(text->size());
    if (!client.limit.Take(clock_())) {
      if (room) ++room->limited;
      return Refuse(client, "too many messages");
    }
    const auto message = Decode(*text);
    if (!message) return Refuse(client, "a message the server cannot read");
    if (!room) {
      if (message->type != Type::Hello) return Refuse(client, "the first message must be a hello");
      Welcome(id, client, message->hello);
    } else {
      Relay(client, *room, *message);
    }
  }
}

// The protocol is compared first, since a hello of any version can be decoded, and only the first
// difference is reported.
std::string RelayServer::Mismatch(const Hello& hello) const {
  const Hello& ours = settings_.expected;
  if (hello.protocol != ours.protocol)
    return "this server speaks relay protocol " + std::to_string(ours.protocol) + ", the client " +
           std::to_string(hello.protocol);
  if (hello.version != ours.version)
    return "the server runs hoopduel " + ours.version + " and the client hoopduel " + hello.version;
  if (hello.config != ours.config)
    return "the client's configuration differs from the server's (fingerprint " + hello.config + ", the server's " +
           ours.config + ")";
  if (hello.scripts != ours.scripts)
    return "the client's CPU scripts differ from the server's (fingerprint " + hello.scripts + ", the server's " +
           ours.scripts + ")";
  if (settings_.knownLook && !settings_.knownLook(hello.look))
    return "the client's look names a piece this server's game does not have";
  return {};
}

void RelayServer::Welcome(int id, Client& client, const Hello& hello) {
  if (const std::string mismatch = Mismatch(hello); !mismatch.empty()) return Refuse(client, mismatch);
  if (hello.room.empty()) {
    if (draining_) return Refuse(client, "the server is draining and takes no new rooms");
    std::string code = DrawRoomCode();
    while (rooms_.contains(code)) code = DrawRoomCode();
    // The creator takes seat 0 and the clock of createdAt starts; startedAt stays negative until a
    // second player joins, which marks the room as waiting.
    Room& room = rooms_[code];
    room.createdAt = clock_();
    room.players[0] = id;
    room.joined[0] = true;
    room.played.looks[0] = hello.look;
    client.room = code;
    client.side = 0;
    RelayMessage created = Simple(Type::Created);
    created.text = code;
    client.connection->Send(Encode(created));
    return;
  }
  // A seat token rules out joining by code: when it fails, the client is refused even if the room
  // still waits for a player.
  if (!hello.seat.empty()) {
    if (!Rejoin(id, client, hello)) Refuse(client, "no seat in the room " + hello.room + " is kept for this player");
    return;
  }
  const auto code = NormalizeRoomCode(hello.room);
  const auto found = code ? rooms_.find(*code) : rooms_.end();
  // joined[1] stays true after that player leaves, so a code admits one second player. An empty
  // seat 0 means the creator left earlier in this Update, before the room could be ended.
  if (found == rooms_.end() || found->second.joined[1] || found->second.players[0] < 0)
    return Refuse(client, "no room with the code " + hello.room + " is waiting for a player");
  Room& room = found->second;
  room.players[1] = id;
  room.joined[1] = true;
  room.startedAt = clock_();
  client.room = *code;
  client.side = 1;
  RelayMessage start = Simple(Type::Start);
  start.text = DrawSeed();
  room.played.room = *code;
  room.played.seed = start.text;
  room.played.looks[1] = hello.look;
  start.looks = room.played.looks;
  // Both get the same seed and looks, but each his own side and token. The joiner is already in
  // clients_, so the lookup works for him too.
  for (int side = 0; side < 2; ++side) {
    room.seats[side] = DrawSeed();
    start.side = side;
    start.seat = room.seats[side];
    clients_.at(room.players[side]).connection->Send(Encode(start));
  }
}

bool RelayServer::Rejoin(int id, Client& client, const Hello& hello) {
  const auto code = NormalizeRoomCode(hello.room);
  const auto found = code ? rooms_.find(*code) : rooms_.end();
  if (found == rooms_.end()) return false;
  Room& room = found->second;
  for (int side = 0; side < 2; ++side) {
    // Only a seat now marked as dropped can be taken, so a token is of no use while its player is
    // connected or after the seat expired.
    if (room.droppedAt[side] < 0 || room.seats[side] != hello.seat) continue;
    room.droppedAt[side] = -1;
    room.players[side] = id;
    client.room = *code;
    client.side = side;
    RelayMessage start = Simple(Type::Start);
    start.side = side;
    // The match goes on: he gets the seed, token and looks of the first start again, not new ones.
    start.text = room.played.seed;
    start.seat = room.seats[side];
    start.looks = room.played.looks;
    client.connection->Send(Encode(start));
    if (const int other = room.players[1 - side]; other >= 0)
      clients_.at(other).connection->Send(Encode(Simple(Type::Back)));
    return true;
  }
  return false;
}

// Reached from Update when a kept seat expires and from Leave when a player says bye mid-match.
// Clearing droppedAt makes the side absent for Present and Rejoin. If side 0 forfeits, the stored
// winner is 1 - 0 = 1; a verdict already there, or a running re-play, is left as it is.
void RelayServer::Forfeit(Room& room, int side) {
  room.droppedAt[side] = -1;
  const int other = room.players[1 - side];
  if (other >= 0) clients_.at(other).connection->Send(Encode(Simple(Type::Left)));
  if (room.verdicts || room.judging || room.startedAt < 0) return;
  // Nobody re-plays a match that was not finished: the points stand at nothing, the player who stayed wins.
  MatchVerdict won{0, 0, 1 - side, true};
  room.verdicts = std::array<MatchVerdict, 2>{won, won};
  if (other < 0) return;
  RelayMessage result = Simple(Type::Result);
  result.verdict = won;
  clients_.at(other).connection->Send(Encode(result));
}

void RelayServer::Relay(Client& client, Room& room, const RelayMessage& message) {
  switch (message.type) {
    case Type::Ping: {
      RelayMessage pong = Simple(Type::Pong);
      pong.id = message.id;
      client.connection->Send(Encode(pong));
      return;
    }
    case Type::Inputs: {
      auto& log = room.inputs[client.side];
      // Counts the whole message, repeated ticks included, before anything is logged. The limit is
      // 30 * 60 * 60 = 108000 ticks.
      if (log.size() + message.inputs.inputs.size() > kMaxLoggedTicks)
        return Refuse(client, "more ticks than any match has");
      // Only the next tick in order is appended, so repeats and gaps leave the log whole. With 10
      // ticks logged, a message from tick 8 with 4 inputs skips 8 and 9 and adds 10 and 11; one
      // from tick 14 adds nothing.
      for (std::size_t i = 0; i < message.inputs.inputs.size(); ++i)
        if (message.inputs.from + static_cast<rollback::Tick>(i) == static_cast<rollback::Tick>(log.size()))
          log.push_back(message.inputs.inputs[i]);
      auto& fingerprints = room.played.fingerprints[client.side];
      // emplace keeps the first fingerprint sent for a tick; a later one cannot replace it.
      for (const auto& [tick, fingerprint] : message.inputs.fingerprints)
        if (fingerprints.size() < kMaxFingerprints) fingerprints.emplace(tick, fingerprint);
      // Written out again from what was read: nothing the server did not check reaches the other player.
      if (const int other = room.players[1 - client.side]; other >= 0 && room.startedAt >= 0)
        clients_.at(other).connection->Send(Encode(message));
      // The reports may have come before the last inputs, so each inputs message can be the one
      // that completes the log.
      JudgeWhenOver(room);
      return;
    }
    case Type::Over:
      // The first report stands; repeats change nothing.
      if (!room.played.reports[client.side]) room.played.reports[client.side] = message.report;
      JudgeWhenOver(room);
      return;
    case Type::Bye:
      // Leave reads this once the connection is closed, to tell quitting from a drop.
      client.saidBye = true;
      client.connection->Close();
      return;
    default: Refuse(client, "a message a client does not send"); return;
  }
}

void RelayServer::Refuse(Client& client, const std::string& reason) {
  client.connection->Send(Encode(Refused(reason)));
  client.connection->Close();
}

void RelayServer::Leave(int id, Client& client) {
  if (client.room.empty()) return;
  Room& room = rooms_.at(client.room);
  if (room.players[client.side] != id) return;
  room.players[client.side] = -1;
  const int other = room.players[1 - client.side];
  // A player who has reported his end is no longer mid-match: he neither forfeits nor has his seat
  // kept.
  const bool midMatch = room.startedAt >= 0 && !room.verdicts && !room.played.reports[client.side];
  if (midMatch && !client.saidBye) {
    // A dropped connection: the seat is kept for a while, and the other player told so.
    room.droppedAt[client.side] = clock_();
    RelayMessage away = Simple(Type::Away);
    away.id = static_cast<long long>(settings_.rejoinSeconds);
    if (other >= 0) clients_.at(other).connection->Send(Encode(away));
    return;
  }
  if (midMatch) return Forfeit(room, client.side);  // he quit: he loses
  if (other >= 0) clients_.at(other).connection->Send(Encode(Simple(Type::Left)));
  // Once he is gone, his log need not reach the end any more, so his leaving can be what starts
  // the judging.
  JudgeWhenOver(room);
}

void RelayServer::JudgeWhenOver(Room& room) {
  if (room.verdicts || room.judging || !referee_ || room.startedAt < 0) return;
  const auto& reports = room.played.reports;
  if (!reports[0] && !reports[1]) return;
  rollback::Tick end = 0;
  for (int side = 0; side < 2; ++side) {
    if (!reports[side] && Present(room, side)) return;  // a player still there has not finished
    if (reports[side]) end = std::max(end, reports[side]->tick);
  }
  // The end is the later of the reported ticks. With reports of 5400 and 5398, a present side with
  // 5399 logged inputs holds the match back until one more arrives.
  for (int side = 0; side < 2; ++side)
    if (Present(room, side) && static_cast<rollback::Tick>(room.inputs[side].size()) < end) return;
  room.played.inputs = room.inputs;
  // Stops a second submission and keeps the room alive until Announce clears it, even when both
  // players leave.
  room.judging = true;
  referee_->Submit(room.played);
}

void RelayServer::Announce(const RefereeThread::Judged& judged) {
  const auto found = rooms_.find(judged.room);
  if (found == rooms_.end()) return;
  Room& room = found->second;
  room.judging = false;
  room.verdicts = judged.verdicts;
  for (int side = 0; side < 2; ++side) {
    if (room.players[side] < 0) continue;
    RelayMessage result = Simple(Type::Result);
    result.verdict = judged.verdicts[side];
    clients_.at(room.players[side]).connection->Send(Encode(result));
  }
}

std::size_t RelayServer::Judging() const {
  return static_cast<std::size_t>(
      std::count_if(rooms_.begin(), rooms_.end(), [](const auto& entry) { return entry.second.judging; }));
}

void RelayServer::Drain() {
  draining_ = true;
  // Refusing changes no map, so the loop is sound; the rooms themselves end in Update after their
  // creators' connections have closed.
  for (auto& [code, room] : rooms_)
    if (room.startedAt < 0 && room.players[0] >= 0)
      Refuse(clients_.at(room.players[0]), "the server is draining; create the room again elsewhere");
}

void RelayServer::EndRoom(const std::string& code, const std::string& why) {
  const Room& room = rooms_.at(code);
  const double now = clock_();
  nlohmann::json line = {{"room", code},
                         {"seconds", room.startedAt < 0 ? 0.0 : now - room.startedAt},
                         {"ticks", {room.inputs[0].size(), room.inputs[1].size()}},
                         {"messages", room.messages},
                         {"bytes", room.bytes},
                         {"limited", room.limited},
                         {"end", why}};
  if (const auto& verdicts = room.verdicts) {
    line["score"] = {(*verdicts)[0].left, (*verdicts)[0].right};
    line["agreed"] = {(*verdicts)[0].agreed, (*verdicts)[1].agreed};
  }
  // The callback gets the room's own log by reference, so it must run before the erase.
  ended_(line.dump(), room.inputs);
  rooms_.erase(code);
}

}  // namespace engine::net
