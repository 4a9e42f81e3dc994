// The relay protocol: every message reads back as written, and what a peer could send wrongly (broken JSON,
// unknown types, missing or oversized members, numbers out of range) reads as nothing.
#include "engine/net/relay_protocol.hpp"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

using Type = RelayMessage::Type;

TEST(RelayProtocolTest, EveryMessageReadsBackAsWritten) {
  RelayMessage hello = Simple(Type::Hello);
  // The values follow the order protocol, version, config, scripts, room, seat, look; the seat is
  // empty here.
  hello.hello = {kRelayProtocol, "0.1.0", "c0ffee", "5c1275", "ABCDE12345", "", {3, 1, -1, 2, 5}};
  RelayMessage start = Simple(Type::Start);
  start.side = 1;
  start.text = "0123456789abcdef";
  // These looks touch both ends of the range a piece id may have, -1 and kMaxPieceId.
  start.looks = {PlayerLook{0, 0, -1, 0, -1}, PlayerLook{7, 2, 4, kMaxPieceId, -1}};
  RelayMessage inputs = Simple(Type::Inputs);
  // 4294967295 is the largest 32-bit input. The fingerprint has its top bit set, so it would not
  // fit a signed 64-bit number, nor a double exactly; fingerprints travel as text of 16 hex
  // digits.
  inputs.inputs = {120, {1, 2, 4294967295u}, 118, {{59, 0xfedcba9876543210ull}}};
  RelayMessage ping = Simple(Type::Ping);
  ping.id = 41;
  RelayMessage over = Simple(Type::Over);
  over.report = {2098, 0xdc81f81edeb34f3dull, 0, 5};
  RelayMessage result = Simple(Type::Result);
  // Score 7 to 5, side 0 the winner, and the player's own report agreed with.
  result.verdict = {7, 5, 0, true};
  for (const RelayMessage& m :
       {hello, start, inputs, ping, over, result, Refused("full"), Simple(Type::Bye), Simple(Type::Left)}) {
    // Comparing encoded texts works for messages of different types, but a member that Encode left
    // out would be missing from both sides and go unnoticed. The checks after the loop therefore
    // compare some members directly.
    const auto read = Decode(Encode(m));
    ASSERT_TRUE(read) << Encode(m);
    EXPECT_EQ(Encode(*read), Encode(m));
  }
  const auto read = Decode(Encode(inputs));
  EXPECT_EQ(read->inputs.inputs, inputs.inputs.inputs);
  EXPECT_EQ(read->inputs.fingerprints, inputs.inputs.fingerprints);
  EXPECT_EQ(Decode(Encode(start))->looks, start.looks);
  EXPECT_EQ(Decode(Encode(hello))->hello.look, hello.hello.look);
}

// The hello of protocol 2, which had no look, still reads: the server refuses it by its version.
TEST(RelayProtocolTest, AnOlderHelloReadsToBeRefused) {
  const auto read =
      Decode(R"({"type":"hello","protocol":2,"version":"0.1.0","config":"a","scripts":"b","room":"","seat":""})");
  ASSERT_TRUE(read);
  // Decode reports the protocol number as it was sent and does not judge it; turning this hello
  // into nothing would lose the version the refusal has to name.
  EXPECT_EQ(read->hello.protocol, 2);
}

TEST(RelayProtocolTest, WhatAPeerSendsWronglyReadsAsNothing) {
  // The text starts with one zero and the loop adds kMaxInputsPerMessage more, so the list is
  // exactly one longer than allowed.
  std::string tooMany = "[0";
  for (std::size_t i = 0; i < kMaxInputsPerMessage; ++i) tooMany += ",0";
  tooMany += "]";
  // Wrong input has to give an empty result, not an exception or a half-filled message. The cases
  // go from text that is not JSON, through an unknown type and missing or wrongly typed members,
  // to values just outside their limits.
  for (const std::string& text : {
           // Several cases sit right at an edge: side 2 where sides are 0 and 1, input 4294967296
           // which is one more than 32 bits hold, and a look id of -2 where -1 is still allowed.
           // Looks must come as two lists of five numbers, so one list, or a second list of four,
           // is refused. A fingerprint of "ff" fails although it is valid hex, because the full 16
           // digits are required.
           std::string("not json"),
           std::string("[1,2]"),
           std::string(R"({"type":"launch"})"),
           std::string(R"({"type":"hello","protocol":1,"version":"0.1.0","config":"a"})"),
           std::string(R"({"type":"hello","protocol":1,"version":"x","config":"a","scripts":"b","room":7})"),
           R"({"type":"hello","protocol":1,"version":")" + std::string(500, 'v') +
               R"(","config":"a","scripts":"b","room":""})",
           std::string(R"({"type":"start","side":2,"seed":"1"})"),
           std::string(R"({"type":"start","side":1,"seed":"1","seat":"s"})"),
           std::string(R"({"type":"start","side":1,"seed":"1","seat":"s","looks":[[0,0,0,0,0]]})"),
           std::string(R"({"type":"start","side":1,"seed":"1","seat":"s","looks":[[0,0,0,0,0],[0,0,0,0]]})"),
           std::string(R"({"type":"hello","protocol":3,"version":"x","config":"a","scripts":"b","room":"",)"
                       R"("seat":"","look":[0,0,0,0,0,0]})"),
           std::string(R"({"type":"hello","protocol":3,"version":"x","config":"a","scripts":"b","room":"",)"
                       R"("seat":"","look":[0,0,-2,0,0]})"),
           std::string(R"({"type":"hello","protocol":3,"version":"x","config":"a","scripts":"b","room":"",)"
                       R"("seat":"","look":[0,0,0,10000,0]})"),
           std::string(R"({"type":"hello","protocol":3,"version":"x","config":"a","scripts":"b","room":"",)"
                       R"("seat":"","look":"0 0 0 0 0"})"),
           std::string(R"({"type":"inputs","from":-1,"inputs":[],"received":0,"fingerprints":[]})"),
           std::string(R"({"type":"inputs","from":0,"inputs":[4294967296],"received":0,"fingerprints":[]})"),
           std::string(R"({"type":"inputs","from":0,"inputs":[-1],"received":0,"fingerprints":[]})"),
           std::string(R"({"type":"inputs","from":0,"inputs":[1],"received":0,"fingerprints":[[1,"xyz"]]})"),
           R"({"type":"inputs","from":0,"inputs":)" + tooMany + R"(,"received":0,"fingerprints":[]})",
           std::string(R"({"type":"ping","id":"one"})"),
           std::string(R"({"type":"over","tick":5,"fingerprint":"00000000000000ff","score":[1]})"),
           std::string(R"({"type":"over","tick":5,"fingerprint":"ff","score":[1,2]})"),
           std::string(R"({"type":"over","tick":5,"fingerprint":"00000000000000ff","score":[-1,2]})"),
           std::string(R"({"type":"result","score":[1,2],"winner":2,"agreed":true})"),
           std::string(R"({"type":"result","score":[1,2],"winner":1,"agreed":"yes"})"),
       })
    EXPECT_FALSE(Decode(text)) << text;
}

}  // namespace
}  // namespace engine::net
