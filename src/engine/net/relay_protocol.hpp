// The relay protocol between a client and `hoopduel serve`, version kRelayProtocol: one JSON object per WebSocket
// message, told apart by "type". A change that an older peer would misread raises the version; the server
// refuses a hello of another version by name.
//
//   client → server  hello     {protocol, version, config, scripts, room, seat, look}
//                              room "" creates one, a code joins it; with the seat's token: back into a dropped seat;
//                              look: the five piece ids this player wears
//   server → client  created   {room}                                     the code to hand to the other player
//   server → client  start     {side, seed, seat, looks}                  both are in: side 0 or 1, the match seed,
//                                                                         the token that takes this seat again, both
//                                                                         sides' looks (side 0's first)
//   server → client  refused   {reason}                                   then the server closes the connection
//   both ways        inputs    {from, inputs, received, fingerprints}     relayed to the other player as it is
//   client → server  ping      {id}    server → client  pong {id}         the round trip to the server
//   client → server  over      {tick, fingerprint, score}                 this player's match ended after `tick`
//   server → client  result    {score, winner, agreed}                    the server's re-play of the match
//   client → server  bye       {}                                         this player's match is over
//   server → client  away      {seconds}                                  the other player's connection dropped; his
//                                                                         seat is kept that long
//   server → client  back      {}                                         he is back
//   server → client  left      {}                                         the other player has gone
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/rollback/rollback_session.hpp"

namespace engine::net {

inline constexpr int kRelayProtocol = 3;
// An inputs message carries this many ticks of input and fingerprints at most.
inline constexpr std::size_t kMaxInputsPerMessage = 64;
inline constexpr std::size_t kMaxFingerprintsPerMessage = 8;

// What a player wears, as piece ids of the game's catalogue: head, hand, hand item, leg, leg item (−1: no item).
// The relay reads only ids from −1 to kMaxPieceId; which of them the catalogue holds is the server's to check.
using PlayerLook = std::array<int, 5>;
inline constexpr int kMaxPieceId = 9999;

// What a client runs: both sides of a match must run the same, or they would play different matches.
struct Hello {
  int protocol = kRelayProtocol;
  std::string version;  // the program's
  std::string config;   // the replay header's fingerprints of the configuration and of the behaviour scripts
  std::string scripts;
  std::string room;  // empty: create a room
  std::string seat;  // with a room: the token `start` gave, to take a dropped seat again
  PlayerLook look{};
};

// How a player's match ended: after which tick, in which state, with the left and the right side's points.
struct MatchReport {
  rollback::Tick tick = 0;
  std::uint64_t fingerprint = 0;
  int left = 0, right = 0;
};

// The server's word on a match it re-played: the points, the winning side (-1: none) and whether this player's
// fingerprints were the re-play's.
struct MatchVerdict {
  int left = 0, right = 0;
  int winner = -1;
  bool agreed = false;
};

struct RelayMessage {
  enum class Type { Hello, Created, Start, Refused, Inputs, Ping, Pong, Bye, Left, Over, Result, Away, Back };
  Type type = Type::Bye;
  Hello hello;                    // Hello
  std::string text;               // Created: the room; Start: the seed; Refused: the reason
  int side = 0;                   // Start
  std::string seat;               // Start: the seat's token
  std::array<PlayerLook, 2> looks{};  // Start: side 0's and side 1's
  long long id = 0;               // Ping, Pong; Away: the seconds the seat is kept
  rollback::InputMessage inputs;  // Inputs
  MatchReport report;             // Over
  MatchVerdict verdict;           // Result
};

std::string Encode(const RelayMessage& message);
// Nothing when the text is not a well-formed message of this protocol (any version's hello is read, to refuse it).
std::optional<RelayMessage> Decode(std::string_view text);

// Whether the protocol covers the loss of a message: an inputs message (every later one repeats what the other
// side has not acknowledged), a ping or a pong. The others must arrive: over a lossy link they need a reliable
// channel.
bool MayBeLost(std::string_view text);

// Shorthands for the messages without a body.
RelayMessage Refused(std::string reason);
RelayMessage Simple(RelayMessage::Type type);

}  // namespace engine::net
